#include "shell/xdg/SpecialDirs.h"

#include "support/FixtureTree.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace shelltree {

namespace xdg {
namespace {

TEST(SpecialDirsTest, FollowTheBaseDirectories) {
    const VariableMap env{{"HOME", "/home/ann"}, {"XDG_RUNTIME_DIR", "/run/user/1000"}};
    EXPECT_EQ(UserApplicationsDir(env), "/home/ann/.local/share/applications");
    EXPECT_EQ(AutostartDir(env), "/home/ann/.config/autostart");
    EXPECT_EQ(NetworkShortcutsDir(env), "/run/user/1000/gvfs");

    const VariableMap bare;
    EXPECT_EQ(UserApplicationsDir(bare), std::nullopt);
    EXPECT_EQ(AutostartDir(bare), std::nullopt);
    EXPECT_EQ(NetworkShortcutsDir(bare), std::nullopt);
}

TEST(SpecialDirsTest, FontsFallBackToTheSystemsWhenTheUserHasNone) {
    support::FixtureTree tree;
    const VariableMap env{{"XDG_DATA_HOME", tree.Root()}};
    EXPECT_EQ(FontsDir(env), "/usr/share/fonts");
    tree.AddFile("fonts", "a file, not a folder");
    EXPECT_EQ(FontsDir(env), "/usr/share/fonts");
    std::filesystem::remove(tree.Path("fonts"));
    const std::string own = tree.AddDir("fonts");
    EXPECT_EQ(FontsDir(env), own);
    EXPECT_EQ(FontsDir(VariableMap{}), "/usr/share/fonts");
}

} // namespace
} // namespace xdg

} // namespace shelltree
