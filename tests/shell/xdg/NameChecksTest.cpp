#include "shell/xdg/NameChecks.h"

#include <gtest/gtest.h>
#include <string>

namespace shelltree {

namespace xdg {
namespace {

TEST(NameChecksTest, RefusePathsAndNamesTheNamespaceCannotTake) {
    EXPECT_TRUE(IsValidPath("/home/ann"));
    EXPECT_FALSE(IsValidPath("home/ann"));
    EXPECT_FALSE(IsValidPath(""));
    EXPECT_FALSE(IsValidPath(std::string("/a\0b", 4)));
    EXPECT_FALSE(IsValidPath("/" + std::string(5000, 'a')));
    EXPECT_TRUE(IsValidName("Read me.txt"));
    EXPECT_FALSE(IsValidName(""));
    EXPECT_FALSE(IsValidName("two\nlines"));
    EXPECT_FALSE(IsValidName("a\rb"));
    EXPECT_FALSE(IsValidName(std::string("a\0b", 3)));
    EXPECT_FALSE(IsValidName(std::string(5000, 'a')));
}

} // namespace
} // namespace xdg

} // namespace shelltree
