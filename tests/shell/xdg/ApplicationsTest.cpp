/*
 * Tests how applications are collected from a user directory and the system directories, filtered
 * for visibility, and arranged into a menu and a settings list. The shared fixture writes a small
 * tree of desktop entries to disk and points an in-memory environment at it. A test then changes
 * files or variables and scans; the scan's result feeds both ApplicationMenu and SettingsPanels.
 * Files and variables must therefore be in place before the scan that should see them. Expected
 * lists are compared by ID and in exact order.
 */
#include "shell/xdg/Applications.h"

#include "support/FixtureTree.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace shelltree {

namespace xdg {
namespace {

using support::FixtureTree;

// The extra lines land after Categories and so stay inside the [Desktop Entry] group. A caller
// passing several keys must end each with its own newline.
std::string App(std::string_view name, std::string_view categories, std::string_view extra = "") {
    return "[Desktop Entry]\nType=Application\nName=" + std::string(name) +
           "\nCategories=" + std::string(categories) + "\n" + std::string(extra);
}

std::vector<std::string> IdsOf(const std::vector<Application>& applications) {
    std::vector<std::string> ids;
    for (const Application& application : applications)
        ids.push_back(application.id);
    return ids;
}

// Sets up one user and two system directories whose entries deliberately collide, so that
// precedence, hiding and filtering show up in a single scan. Tests that need other conditions
// change tree or env before they scan.
class ApplicationsTest : public ::testing::Test {
protected:
    ApplicationsTest() {
        // The user's own directory overrides the system ones by desktop-file ID.
        tree.AddFile("user/applications/editor.desktop", App("My Editor", "Utility;"));
        // Has neither a type nor a name, yet it still claims the ID and so removes the visible
        // entry of the same ID in sys1.
        tree.AddFile("user/applications/gone.desktop", "[Desktop Entry]\nHidden=true\n");
        // The header lacks its closing bracket, so this yields no entry and its ID must not appear
        // in the results.
        tree.AddFile("user/applications/broken.desktop", "[Desktop Entry\nType=Application\n");
        tree.AddFile("sys1/applications/editor.desktop", App("System Editor", "Utility;"));
        tree.AddFile("sys1/applications/gone.desktop", App("Gone", "Game;"));
        tree.AddFile("sys1/applications/display.desktop",
                     App("Display", "Settings;HardwareSettings;"));
        // The subdirectory becomes part of the ID: kde/mouse.desktop is listed as
        // kde-mouse.desktop.
        tree.AddFile("sys1/applications/kde/mouse.desktop", App("Mouse", "Settings;Qt;"));
        tree.AddFile("sys1/applications/quiet.desktop",
                     App("Quiet", "Settings;", "NoDisplay=true\n"));
        // The fixture sets no XDG_CURRENT_DESKTOP, so this entry stays out until a test names a
        // matching desktop.
        tree.AddFile("sys1/applications/kdeonly.desktop",
                     App("KDE only", "Settings;", "OnlyShowIn=KDE;\n"));
        // The content is a valid entry, but the file name does not end in .desktop, so the scan
        // must pass over it.
        tree.AddFile("sys1/applications/readme.txt", App("Not an entry", "Utility;"));
        tree.AddFile("sys2/applications/display.desktop", App("Older Display", "Settings;"));
        tree.AddFile("sys2/applications/player.desktop", App("Player", "AudioVideo;Audio;Game;"));
        // Passes the scan but has no main category, which lets the menu test show that such an
        // entry gets no group.
        tree.AddFile("sys2/applications/other.desktop", App("Other", "Qt;"));
        env.Set("XDG_DATA_HOME", tree.Path("user"));
        env.Set("XDG_DATA_DIRS", tree.Path("sys1") + ":" + tree.Path("sys2"));
    }

    FixtureTree tree;
    // HOME points nowhere because the entries are reached through XDG_DATA_HOME, which takes
    // precedence over it.
    VariableMap env{{"HOME", "/nonexistent"}};
};

TEST_F(ApplicationsTest, DirectoriesComeUserFirst) {
    EXPECT_EQ(ApplicationDirs(env), (std::vector<std::string>{tree.Path("user/applications"),
                                                              tree.Path("sys1/applications"),
                                                              tree.Path("sys2/applications")}));
}

TEST_F(ApplicationsTest, EarlierDirectoriesOverrideByIdAndHiddenDeletes) {
    const std::vector<Application> applications = ScanApplications(env);
    // The order is by ID rather than by name: sorted by name, Mouse would come before My Editor.
    EXPECT_EQ(IdsOf(applications),
              (std::vector<std::string>{"display.desktop", "editor.desktop", "kde-mouse.desktop",
                                        "other.desktop", "player.desktop"}));
    const auto editor = std::find_if(applications.begin(), applications.end(),
                                     [](const Application& a) { return a.id == "editor.desktop"; });
    // Must be fatal, because the following checks dereference the iterator.
    ASSERT_NE(editor, applications.end());
    EXPECT_EQ(editor->entry.name, "My Editor");
    EXPECT_EQ(editor->file, tree.Path("user/applications/editor.desktop"));
    // Both system directories hold display.desktop. Getting "Display" and not "Older Display"
    // shows that sys1 wins over sys2, just as the user directory wins over both.
    EXPECT_EQ(applications.front().entry.name, "Display");
}

TEST_F(ApplicationsTest, CurrentDesktopSelectsOnlyShowInEntries) {
    // The variable is a colon-separated list, and the match here is with its second name.
    env.Set("XDG_CURRENT_DESKTOP", "ubuntu:KDE");
    const std::vector<std::string> ids = IdsOf(ScanApplications(env));
    EXPECT_NE(std::find(ids.begin(), ids.end(), "kdeonly.desktop"), ids.end());
}

TEST_F(ApplicationsTest, NamesFollowTheLocale) {
    tree.AddFile("user/applications/editor.desktop",
                 App("My Editor", "Utility;", "Name[de]=Mein Editor\n"));
    // No Name[de_DE] exists, so the lookup has to fall back from de_DE to the plain language key
    // Name[de].
    env.Set("LANG", "de_DE.UTF-8");
    EXPECT_EQ(SettingsPanels(ScanApplications(env)).size(), 2u);
    const std::vector<MenuCategory> menu = ApplicationMenu(ScanApplications(env));
    ASSERT_FALSE(menu.empty());
    EXPECT_EQ(menu.back().name, "Utility");
    EXPECT_EQ(menu.back().applications.at(0).entry.name, "Mein Editor");
    // LC_ALL overrides LANG, which is still German here, and the C locale selects the untranslated
    // name.
    env.Set("LC_ALL", "C");
    EXPECT_EQ(ApplicationMenu(ScanApplications(env)).back().applications.at(0).entry.name,
              "My Editor");
}

// Quiet is dropped for NoDisplay and the desktop-restricted entry for OnlyShowIn, although both
// carry the Settings category.
TEST_F(ApplicationsTest, SettingsPanelsAreTheShownSettingsEntries) {
    EXPECT_EQ(IdsOf(SettingsPanels(ScanApplications(env))),
              (std::vector<std::string>{"display.desktop", "kde-mouse.desktop"}));
}

TEST_F(ApplicationsTest, MenuGroupsByMainCategoryInOrder) {
    const std::vector<MenuCategory> menu = ApplicationMenu(ScanApplications(env));
    std::vector<std::pair<std::string, std::vector<std::string>>> shape;
    for (const MenuCategory& category : menu)
        shape.emplace_back(category.name, IdsOf(category.applications));
    // The player's categories are AudioVideo;Audio;Game;, so it is listed under two groups, while
    // Audio makes no group of its own. An entry with only Qt, such as other.desktop, is missing
    // altogether.
    const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
        {"AudioVideo", {"player.desktop"}},
        {"Game", {"player.desktop"}},
        {"Settings", {"display.desktop", "kde-mouse.desktop"}},
        {"Utility", {"editor.desktop"}},
    };
    EXPECT_EQ(shape, expected);
}

TEST_F(ApplicationsTest, DirectoryReachedTwiceIsListedOnce) {
    // A link back up the tree, and a data directory named twice.
    ASSERT_EQ(::symlink("..", tree.Path("sys1/applications/kde/up").c_str()), 0);
    // The link at kde/up resolves to sys1/applications, so following it blindly would list the
    // same files again under longer IDs such as kde-up-display.desktop. Naming sys1 twice tests
    // the same rule for top-level directories.
    env.Set("XDG_DATA_DIRS", tree.Path("sys1") + ":" + tree.Path("sys1") + ":" + tree.Path("sys2"));
    const std::vector<std::string> ids = IdsOf(ScanApplications(env));
    EXPECT_EQ(ids,
              (std::vector<std::string>{"display.desktop", "editor.desktop", "kde-mouse.desktop",
                                        "other.desktop", "player.desktop"}));
}

TEST_F(ApplicationsTest, AnEntryWhoseTryExecIsNotInstalledIsLeftOut) {
    const std::string bin = tree.AddDir("bin");
    const std::string tool = tree.AddFile("bin/tool", "#!/bin/sh\nexit 1\n");
    // The execute bit is what separates this file from bin/plain. The script would exit with 1, so
    // its entry being shown also means that no successful run is required.
    ASSERT_EQ(::chmod(tool.c_str(), 0755), 0);
    tree.AddFile("bin/plain", "not a program");
    tree.AddDir("bin/folder");
    const std::string absoluteTool = tool;
    // Covers bare names looked up through PATH and absolute names checked directly. A file without
    // the execute bit, a directory and a relative name containing a slash all count as not
    // installed.
    const struct {
        const char* id;
        std::string tryExec;
        bool shown;
    } cases[] = {
        {"on-path.desktop", "tool", true},
        {"absolute.desktop", absoluteTool, true},
        {"missing.desktop", "no-such-tool", false},
        {"missing-absolute.desktop", bin + "/no-such-tool", false},
        {"not-executable.desktop", "plain", false},
        {"directory.desktop", "folder", false},
        {"relative-path.desktop", "bin/tool", false},
        {"escaped.desktop", "t\\sool", false}, // "t ool"
    };
    for (const auto& entry : cases)
        tree.AddFile(std::string("user/applications/") + entry.id,
                     App(entry.id, "Utility;", "TryExec=" + entry.tryExec + "\n"));
    // The relative and the missing element come first, so the search must get past both to reach
    // bin.
    env.Set("PATH", "relative:" + tree.Path("none") + ":" + bin);
    const std::vector<std::string> ids = IdsOf(ScanApplications(env));
    for (const auto& entry : cases)
        EXPECT_EQ(std::find(ids.begin(), ids.end(), entry.id) != ids.end(), entry.shown)
            << entry.id;
    // Without the directory on the path the program is not found.
    env.Set("PATH", tree.Path("none"));
    const std::vector<std::string> without = IdsOf(ScanApplications(env));
    EXPECT_EQ(std::find(without.begin(), without.end(), "on-path.desktop"), without.end());
    // An absolute TryExec does not depend on PATH, so this entry stays while the one looked up by
    // bare name disappears.
    EXPECT_NE(std::find(without.begin(), without.end(), "absolute.desktop"), without.end());
}

TEST_F(ApplicationsTest, UnchangedEntriesAreNotParsedAgainButForAnotherLocale) {
    // Runs a fresh scan on every call, so any reuse seen below comes from results kept between
    // scans.
    const auto editorName = [&] {
        const std::vector<Application> applications = ScanApplications(env);
        const auto editor =
            std::find_if(applications.begin(), applications.end(),
                         [](const Application& a) { return a.id == "editor.desktop"; });
        return editor == applications.end() ? std::string("<none>") : editor->entry.name;
    };
    tree.AddFile("user/applications/editor.desktop",
                 App("My Editor", "Utility;", "Name[de]=Mein Editor\n"));
    EXPECT_EQ(editorName(), "My Editor");
    // Changes the content but keeps the file's stamp, and the replacement texts have the same
    // length as the old ones. The old name still coming back proves that the file was not parsed
    // again.
    tree.RewriteKeepingStamp("user/applications/editor.desktop",
                             App("An Editor", "Utility;", "Name[de]=Dein Editor\n"));
    EXPECT_EQ(editorName(), "My Editor");
    env.Set("LANG", "de_DE.UTF-8");
    // A new locale forces another parse, which picks up the rewritten content: "Dein Editor"
    // rather than "Mein Editor".
    EXPECT_EQ(editorName(), "Dein Editor");
}

TEST(IsInstalledProgramTest, AnUnsetPathSearchesTheSystemDirectories) {
    EXPECT_TRUE(IsInstalledProgram("sh", VariableMap{}));
    EXPECT_FALSE(IsInstalledProgram("", VariableMap{}));
    // An empty PATH is not the same as an unset one: it names no directories, so even sh is not
    // found.
    EXPECT_FALSE(IsInstalledProgram("sh", VariableMap{{"PATH", ""}}));
}

TEST(ApplicationsScanTest, MissingDirectoriesGiveNothing) {
    const VariableMap env{{"XDG_DATA_HOME", "/nonexistent/user"},
                          {"XDG_DATA_DIRS", "/nonexistent/sys"}};
    EXPECT_TRUE(ScanApplications(env).empty());
    // An empty list of applications gives no groups at all, not a set of empty categories.
    EXPECT_TRUE(ApplicationMenu({}).empty());
}

} // namespace
} // namespace xdg

} // namespace shelltree
