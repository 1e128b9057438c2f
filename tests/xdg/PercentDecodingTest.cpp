/*
 * Runs PercentDecode over a table of strings. Each escape of a percent sign and two hex digits
 * becomes one byte, and a single broken escape refuses the whole text.
 */
#include "shell/xdg/PercentDecoding.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace xdg {
namespace {

struct DecodeCase {
    const char* what;
    std::string input;
    // No value means the input was refused: "ab%2" gives nothing at all, not the "ab" before the
    // broken escape.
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
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PercentDecode(c.input), c.expected);
    }
}

} // namespace
} // namespace xdg
