/*
 * Checks the path helpers as plain functions from text to text, mostly through tables of inputs
 * and expected results. No files are created, so the expected values follow from the spelling of
 * the paths alone.
 */
#include "shell/host/Paths.h"

#include <gtest/gtest.h>
#include <string_view>
#include <utility>

namespace shelltree {

namespace xdg {
namespace {

// A trailing slash does not count as an empty last component, so "/home/ann/dir/" gives "dir". A
// path of slashes alone gives "/", and only an empty path gives an empty name.
TEST(BaseNameTest, TakesTheLastComponent) {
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
        EXPECT_EQ(host::BaseName(path), expected);
    }
}

// A ".." removes the component before it, so "/home/bob/../ann" becomes "/home/ann", and at the
// root it has nothing to remove.
TEST(NormalPathTest, SpellsADirectoryAsItsComponents) {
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
        EXPECT_EQ(host::NormalPath(path), expected);
    }
}

// A slash is added only where dir does not end in one. An empty dir acts like the root and gives
// "/etc".
TEST(JoinPathTest, PutsOneSlashBetween) {
    const struct {
        std::string_view dir, name, expected;
    } cases[] = {
        {"/home/ann", "Desktop", "/home/ann/Desktop"},
        {"/home/ann/", "Desktop", "/home/ann/Desktop"},
        {"/", "etc", "/etc"},
        {"", "etc", "/etc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dir);
        EXPECT_EQ(host::JoinPath(c.dir, c.name), c.expected);
    }
}

} // namespace
} // namespace xdg

} // namespace shelltree
