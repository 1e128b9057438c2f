/*
 * Checks the xdg text helpers against tables of inputs and expected results. Most tests loop over
 * a local table and use non-fatal expectations, so one bad row does not hide the rows after it.
 * The percent-decoding and URI tests share one row type, in which an empty optional means the
 * input must be refused. The remaining tests cover path and list splitting, where odd input still
 * gives a result.
 */
#include "shell/xdg/Text.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace xdg {
namespace {

struct DecodeCase {
    const char* what;
    std::string input;
    std::optional<std::string> expected;
};

TEST(PercentDecodeTest, DecodesEscapesAndRejectsBrokenOnes) {
    // The NUL row passes an explicit length of 3, because building a std::string from the bare
    // literal would stop at the NUL and expect just "a".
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
        // Names the row in any failure message, since every row fails at the same source line.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PercentDecode(c.input), c.expected);
    }
}

TEST(FilePathFromUriTest, AcceptsOnlyLocalFileUris) {
    // A decoded NUL is refused here although PercentDecode lets it through. The last row decodes
    // to 5001 bytes, the slash plus 5000 letters.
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

TEST(BaseNameTest, TakesTheLastComponent) {
    // A path made of slashes alone gives "/", while an empty path stays empty.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"/home/ann/file.txt", "file.txt"},
        {"/home/ann/dir/", "dir"},
        {"/", "/"},
        {"//", "/"},
        {"name", "name"},
        {"", ""},
    };
    for (const auto& [path, expected] : cases) {
        SCOPED_TRACE(path);
        EXPECT_EQ(BaseName(path), expected);
    }
}

TEST(NormalPathTest, SpellsADirectoryAsItsComponents) {
    // A ".." removes the component before it, so "/home/bob/../ann" loses "bob"; at the root there
    // is nothing to remove.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"/home/ann", "/home/ann"},
        {"/home/ann/", "/home/ann"},
        {"/home//ann//", "/home/ann"},
        {"/home/./ann/.", "/home/ann"},
        {"/home/bob/../ann", "/home/ann"},
        {"/..", "/"},
        {"/", "/"},
        {"//", "/"},
    };
    for (const auto& [path, expected] : cases) {
        SCOPED_TRACE(path);
        EXPECT_EQ(NormalPath(path), expected);
    }
}

TEST(SplitLinesTest, HandlesLineEnds) {
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas.
    // "\r\n" counts as one line end, blank lines inside the text are kept, and a final newline
    // adds no empty line.
    EXPECT_EQ(SplitLines("a\nb\r\n\nc"), (std::vector<std::string_view>{"a", "b", "", "c"}));
    EXPECT_EQ(SplitLines("a\n"), (std::vector<std::string_view>{"a"}));
    EXPECT_TRUE(SplitLines("").empty());
}

TEST(SplitNonEmptyTest, DropsEmptyFieldsWherever) {
    using Fields = std::vector<std::string_view>;
    const std::pair<std::string_view, Fields> cases[] = {
        {"", {}},       {":", {}},
        {"a", {"a"}},   {"a::b", {"a", "b"}},
        {":a:", {"a"}}, {"/usr/share:/opt/share", {"/usr/share", "/opt/share"}},
    };
    for (const auto& [text, fields] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(SplitNonEmpty(text, ':'), fields);
    }
    // Only empty fields are dropped: "." survives here, whereas NormalPath removes it.
    EXPECT_EQ(SplitNonEmpty("//a/./b//", '/'), (Fields{"a", ".", "b"}));
}

} // namespace
} // namespace xdg
