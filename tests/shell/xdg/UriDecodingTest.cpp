/*
 * Runs a percent decoder and a file URI parser over tables of inputs and expected results. Both
 * tables use one case type, where an empty optional means that the input must be refused as a
 * whole, not decoded in part. The URI parser is the stricter one: a decoded NUL passes the decoder
 * and is refused in a URI.
 */
#include "shell/xdg/FileUri.h"
#include "shell/xdg/PercentDecoding.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace shelltree {

namespace xdg {
namespace {

struct DecodeCase {
    const char* what;
    std::string input;
    std::optional<std::string> expected;
};

TEST(PercentDecodeTest, DecodesEscapesAndRejectsBrokenOnes) {
    const DecodeCase cases[] = {
        {"plain text unchanged", "/home/ann", "/home/ann"},
        {"space", "a%20b", "a b"},
        {"lower-case hex", "%c3%a9", "\xc3\xa9"},
        {"escape at the very end", "ab%2F", "ab/"},
        {"a percent sign itself", "100%25", "100%"},
        {"truncated escape", "ab%2", std::nullopt},
        {"lone percent at the end", "ab%", std::nullopt},
        {"non-hex digits", "%zz", std::nullopt},
        {"decoded NUL is kept for the caller to judge", "a%00b", std::string("a\0b", 3)},
    };
    for (const DecodeCase& c : cases) {
        // Names the row in a failure, since all rows share one expectation.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PercentDecode(c.input), c.expected);
    }
}

TEST(FilePathFromUriTest, AcceptsOnlyLocalFileUris) {
    // The last row would decode to a path of 5001 characters, the slash and 5000 letters, with
    // nothing else wrong in it.
    const DecodeCase cases[] = {
        {"empty authority", "file:///home/ann/a%20b", "/home/ann/a b"},
        {"localhost", "file://localhost/etc", "/etc"},
        {"scheme is case-insensitive", "FILE:///tmp", "/tmp"},
        {"raw UTF-8 kept", "file:///h\xc3\xa9", "/h\xc3\xa9"},
        {"other host", "file://server/share", std::nullopt},
        {"other scheme", "sftp://host/home", std::nullopt},
        {"no path at all", "file://", std::nullopt},
        {"relative", "file:home", std::nullopt},
        {"fragment", "file:///a#b", std::nullopt},
        {"NUL inside", "file:///a%00b", std::nullopt},
        {"broken escape", "file:///a%4", std::nullopt},
        {"longer than a path may be", "file:///" + std::string(5000, 'a'), std::nullopt},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FilePathFromUri(c.input), c.expected);
    }
}

} // namespace
} // namespace xdg

} // namespace shelltree
