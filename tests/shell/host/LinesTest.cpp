/*
 * Checks how text is cut into views: at line ends, at a separator with empty fields dropped, and
 * by trimming blanks. Each test compares whole results, so a field too many fails as surely as a
 * wrong one.
 */
#include "shell/host/Lines.h"

#include <gtest/gtest.h>
#include <string_view>
#include <utility>
#include <vector>

namespace shelltree {

namespace xdg {
namespace {

// Copies the range into a vector, which EXPECT_EQ can compare and print. The text must outlive the
// result, as the literals here do.
std::vector<std::string_view> Lines(std::string_view text) {
    const host::LineRange lines = host::SplitLines(text);
    return {lines.begin(), lines.end()};
}

TEST(SplitLinesTest, HandlesLineEnds) {
    // A carriage return before the newline belongs to the line end, and an empty line between
    // others is kept. A final line end opens no further line.
    EXPECT_EQ(Lines("a\nb\r\n\nc"), (std::vector<std::string_view>{"a", "b", "", "c"}));
    EXPECT_EQ(Lines("a\n"), (std::vector<std::string_view>{"a"}));
    EXPECT_EQ(Lines("\n\n"), (std::vector<std::string_view>{"", ""}));
    EXPECT_EQ(Lines("\r\n"), (std::vector<std::string_view>{""}));
    EXPECT_TRUE(Lines("").empty());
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
        EXPECT_EQ(host::SplitNonEmpty(text, ':'), fields);
    }
    // The separator is a parameter: split at slashes, a path loses its doubled and outer slashes
    // but keeps the dot component.
    EXPECT_EQ(host::SplitNonEmpty("//a/./b//", '/'), (Fields{"a", ".", "b"}));
}

TEST(TrimBlanksTest, DropsSpacesAndTabsAtTheEndsOnly) {
    EXPECT_EQ(host::TrimBlanks(" \ta b\t "), "a b");
    EXPECT_EQ(host::TrimBlanks("\n x"), "\n x"); // a line end is no blank
    EXPECT_EQ(host::TrimBlanks(" \t "), "");
}

} // namespace
} // namespace xdg

} // namespace shelltree
