/*
 * Checks which shell folder a CSIDL number leads to in a fixture desktop home, and which numbers
 * and homes lead to none. A test first builds the home or clears the environment, makes its
 * changes to variables or files, and only then calls Locate, whose status and item list it judges.
 * Lists are compared byte for byte with what Parse gives, turned back into Windows paths by
 * PathOf, or bound and enumerated. The parameterised part runs one test body over a table of
 * changes, each taking away a folder that the unchanged home has.
 */
#include "shell/items/ItemIdList.h"
#include "support/OnFixtureHome.h"

#include <algorithm>
#include <filesystem>
#include <functional>

namespace shelltree {

namespace {

using namespace support;

class SpecialFolderLocationTest : public OnFixtureHome {};

struct FolderCase {
    int csidl;
    // The Windows path of a file-system folder; empty for a virtual one.
    std::string path;
    // The name the desktop gives the folder.
    std::string name;
};

TEST_F(SpecialFolderLocationTest, EveryFolderOfADesktopHomeIsLocated) {
    makeDesktopHome();
    const std::vector<FolderCase> cases = {
        {CSIDL_DESKTOP, "", "Desktop"},
        {CSIDL_PROGRAMS, "C:\\home\\.local\\share\\applications", "applications"},
        {CSIDL_CONTROLS, "", "Control Panel"},
        {CSIDL_PRINTERS, "", "Printers"},
        {CSIDL_PERSONAL, "C:\\home\\Dokumente", "Dokumente"},
        {CSIDL_FAVORITES, "", "Favorites"},
        {CSIDL_STARTUP, "C:\\home\\.config\\autostart", "autostart"},
        {CSIDL_RECENT, "", "Recent"},
        {CSIDL_BITBUCKET, "", "Trash"},
        {CSIDL_STARTMENU, "", "Start Menu"},
        {CSIDL_DESKTOPDIRECTORY, "C:\\home\\Desktop", "Desktop"},
        {CSIDL_DRIVES, "", "Computer"},
        {CSIDL_NETWORK, "", "Network"},
        {CSIDL_NETHOOD, "C:\\runtime\\gvfs", "gvfs"},
        {CSIDL_FONTS, "C:\\home\\.local\\share\\fonts", "fonts"},
        {CSIDL_TEMPLATES, "C:\\home\\Vorlagen", "Vorlagen"},
    };
    for (const FolderCase& folder : cases) {
        SCOPED_TRACE(folder.csidl);
        Located located = Locate(folder.csidl);
        ASSERT_EQ(located.status, S_OK);
        EXPECT_EQ(nameOf(located.list.get()), folder.name);
        if (folder.path.empty()) {
            // The desktop itself is a list of no items, and the other virtual folders must sit
            // directly below it, so a list that went through a parent such as Computer would fail
            // here.
            EXPECT_LE(shell::ItemCount(located.list.get()), 1u);
            EXPECT_EQ(PathOf(located.list.get()), "<none>");
        } else {
            // The same list that parsing the folder's path gives, byte for byte.
            Parsed parsed = Parse(desktop.get(), folder.path);
            ASSERT_EQ(parsed.status, S_OK);
            EXPECT_EQ(ListBytes(located.list.get()), ListBytes(parsed.list.get()));
            EXPECT_EQ(PathOf(located.list.get()), folder.path);
        }
        // Every located folder binds, the desktop itself included.
        if (shell::ItemCount(located.list.get()) > 0) {
            EXPECT_TRUE(Bind(desktop.get(), located.list.get()));
        }
    }
}

TEST_F(SpecialFolderLocationTest, EveryFolderOfADesktopHomeShowsWhatTheHomeHolds) {
    makeDesktopHome();
    // The entry has two names split by a bar, and the listing below is expected to show only the
    // first, "office".
    tree.AddFile("printcap", "office|Office laser:rm=printhost:\n");
    // Names are compared as whole lists, so a missing, extra or misplaced one fails. The order is
    // not plain alphabetical: on the desktop, Documents comes before Computer.
    const std::vector<std::pair<int, std::vector<std::string>>> cases = {
        {CSIDL_DESKTOP, {"Documents", "Computer", "Network", "Trash", "notes.txt"}},
        {CSIDL_PROGRAMS, {"display.desktop"}},
        {CSIDL_CONTROLS, {"Display"}},
        {CSIDL_PRINTERS, {"office"}},
        {CSIDL_PERSONAL, {"Projects", "letter.txt", "recent.txt"}},
        {CSIDL_FAVORITES, {"Tunes"}},
        {CSIDL_STARTUP, {"clock.desktop"}},
        {CSIDL_RECENT, {"Recent notes"}},
        // The entry without its info file keeps the name it has in the trash.
        {CSIDL_BITBUCKET, {"old report.txt", "orphan.png"}},
        {CSIDL_STARTMENU, {"Settings"}},
        {CSIDL_DESKTOPDIRECTORY, {"notes.txt"}},
        {CSIDL_NETWORK, {}},
        {CSIDL_NETHOOD, {}},
        {CSIDL_FONTS, {"sans.ttf"}},
        {CSIDL_TEMPLATES, {"memo.odt"}},
    };
    for (const auto& [csidl, names] : cases) {
        SCOPED_TRACE(csidl);
        Located located = Locate(csidl);
        ASSERT_EQ(located.status, S_OK);
        EXPECT_EQ(sortedNames(located.list.get(), SHCONTF_FOLDERS | SHCONTF_NONFOLDERS), names);
    }
    // Computer holds the drive the home is on.
    const std::vector<std::string> drives =
        sortedNames(Locate(CSIDL_DRIVES).list.get(), SHCONTF_FOLDERS);
    // Looks for "C:" anywhere in the name, so that text around the drive letter does not matter.
    EXPECT_NE(std::find_if(drives.begin(), drives.end(),
                           [](const std::string& name) { return name.find("C:") != name.npos; }),
              drives.end());
}

TEST_F(SpecialFolderLocationTest, SendToIsNeverLocatedAndNeitherIsANumberOutsideTheTable) {
    makeDesktopHome();
    // CSIDL_DESKTOP is 0, so 0x10000 cut down to 16 bits would pass for the desktop; it has to be
    // refused as the full number it is.
    for (int csidl : {CSIDL_SENDTO, 1, 12, 13, 14, 15, 22, 0x26, -1, 0x10000}) {
        SCOPED_TRACE(csidl);
        Located located = Locate(csidl);
        EXPECT_TRUE(FAILED(located.status));
        EXPECT_EQ(located.list, nullptr);
    }
}

TEST_F(SpecialFolderLocationTest, FoldersWithoutAFileBehindThemAreLocatedInAnEmptyEnvironment) {
    unsetVariable("HOME");
    unsetVariable("XDG_DATA_DIRS");
    // The first test expects no Windows path for nine folders, and these are six of them. The
    // other three, Favorites, Recent and Trash, need HOME, as the cases of NotLocatedTest show.
    for (int csidl : {CSIDL_DESKTOP, CSIDL_CONTROLS, CSIDL_PRINTERS, CSIDL_STARTMENU, CSIDL_DRIVES,
                      CSIDL_NETWORK}) {
        SCOPED_TRACE(csidl);
        Located located = Locate(csidl);
        ASSERT_EQ(located.status, S_OK);
        if (shell::ItemCount(located.list.get()) > 0) {
            ComPtr<IShellFolder> folder = Bind(desktop.get(), located.list.get());
            ASSERT_TRUE(folder);
            // Only the status is checked: with nothing to show, a folder still has to enumerate
            // successfully.
            EXPECT_EQ(Enumerate(folder.get(), SHCONTF_FOLDERS | SHCONTF_NONFOLDERS).status, S_OK);
        }
    }
}

// Declared ahead because the two types need each other: a case's change takes the test by
// reference, and the test is parameterised by the case.
class NotLocatedTest;

struct NotLocatedCase {
    const char* name;
    int csidl;
    // Turns the desktop home into one where the folder is not there.
    std::function<void(NotLocatedTest&)> change;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// NotLocatedCase. Without it, a case would be printed as raw bytes.
void PrintTo(const NotLocatedCase& notLocated, std::ostream* out) {
    *out << notLocated.name;
}

// The changes are lambdas outside the class, so whatever they call on the test has to be public
// here.
class NotLocatedTest : public SpecialFolderLocationTest,
                       public ::testing::WithParamInterface<NotLocatedCase> {
public:
    // The fixture's helpers, for the cases' changes.
    void removeDir(std::string_view relative) { std::filesystem::remove_all(tree.Path(relative)); }
    void set(const char* name, const std::string& value) { setVariable(name, value); }
    void unset(const char* name) { unsetVariable(name); }
    void writeFile(std::string_view relative, std::string_view content = {}) {
        tree.AddFile(relative, content);
    }
};

// The first test locates each csidl of the table in the unchanged home, so a failure here comes
// from the change. That is why the change runs after the home is built and before Locate.
TEST_P(NotLocatedTest, FailsWithoutAList) {
    makeDesktopHome();
    GetParam().change(*this);
    Located located = Locate(GetParam().csidl);
    EXPECT_TRUE(FAILED(located.status));
    EXPECT_EQ(located.list, nullptr);
}

const NotLocatedCase notLocatedCases[] = {
    {"DocumentsMissing", CSIDL_PERSONAL, [](NotLocatedTest& h) { h.removeDir("home/Dokumente"); }},
    // Setting a user folder to the home folder itself turns it off.
    {"DocumentsSetToTheHomeFolder", CSIDL_PERSONAL,
     [](NotLocatedTest& h) { h.set("XDG_DOCUMENTS_DIR", "$HOME"); }},
    {"DesktopSetToTheHomeFolderInTheFile", CSIDL_DESKTOPDIRECTORY,
     [](NotLocatedTest& h) {
         // The trailing slash makes no difference: "$HOME/" turns the folder off just as "$HOME"
         // does.
         h.writeFile("home/.config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/\"\n");
     }},
    {"DesktopUnderNoMappedDrive", CSIDL_DESKTOPDIRECTORY,
     [](NotLocatedTest& h) { h.set("XDG_DESKTOP_DIR", "/tmp"); }},
    {"TemplatesMissing", CSIDL_TEMPLATES, [](NotLocatedTest& h) { h.removeDir("home/Vorlagen"); }},
    {"TemplatesAFile", CSIDL_TEMPLATES,
     [](NotLocatedTest& h) {
         // The directory has to go first, since the file takes its path. Something of the right
         // name is then there, but it is no folder.
         h.removeDir("home/Vorlagen");
         h.writeFile("home/Vorlagen");
     }},
    {"AutostartMissing", CSIDL_STARTUP,
     [](NotLocatedTest& h) { h.removeDir("home/.config/autostart"); }},
    {"UserApplicationsMissing", CSIDL_PROGRAMS,
     [](NotLocatedTest& h) { h.removeDir("home/.local/share/applications"); }},
    {"NoRuntimeDirectory", CSIDL_NETHOOD, [](NotLocatedTest& h) { h.unset("XDG_RUNTIME_DIR"); }},
    // Without fonts of the user's own, the system's are under no mapped drive.
    {"SystemFontsUnderNoMappedDrive", CSIDL_FONTS,
     [](NotLocatedTest& h) { h.removeDir("home/.local/share/fonts"); }},
    {"FavoritesWithoutAHome", CSIDL_FAVORITES, [](NotLocatedTest& h) { h.unset("HOME"); }},
    {"RecentWithoutAHome", CSIDL_RECENT, [](NotLocatedTest& h) { h.unset("HOME"); }},
    {"TrashWithoutAHome", CSIDL_BITBUCKET, [](NotLocatedTest& h) { h.unset("HOME"); }},
    {"DocumentsWithoutAHome", CSIDL_PERSONAL, [](NotLocatedTest& h) { h.unset("HOME"); }},
};

// The names become part of the test names, as in
// SpecialFolders/NotLocatedTest.FailsWithoutAList/DocumentsMissing, so they must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(SpecialFolders, NotLocatedTest, ::testing::ValuesIn(notLocatedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpecialFolderLocationTest, TheEnvironmentWinsOverTheUserDirsFile) {
    makeDesktopHome();
    tree.AddDir("home/Papers");
    setVariable("XDG_DOCUMENTS_DIR", "$HOME/Papers");
    Located located = Locate(CSIDL_PERSONAL);
    ASSERT_EQ(located.status, S_OK);
    EXPECT_EQ(PathOf(located.list.get()), "C:\\home\\Papers");

    // An absolute path, quoted, in the file; and a path that needs tidying.
    unsetVariable("XDG_DOCUMENTS_DIR");
    // The slash after Papers must not show in the result. In the desktop's path "./" drops out and
    // "Papers/.." cancels itself, which leaves $HOME/Desktop. The answers change between calls in
    // one process, so a located folder must not be remembered from an earlier call.
    tree.AddFile("home/.config/user-dirs.dirs",
                 "XDG_DOCUMENTS_DIR=\"" + tree.Path("home/Papers") +
                     "/\"\n"
                     "XDG_DESKTOP_DIR=\"$HOME/./Papers/../Desktop\"\n");
    EXPECT_EQ(PathOf(Locate(CSIDL_PERSONAL).list.get()), "C:\\home\\Papers");
    EXPECT_EQ(PathOf(Locate(CSIDL_DESKTOPDIRECTORY).list.get()), "C:\\home\\Desktop");
    // Without the file, documents are the home folder itself.
    std::filesystem::remove(tree.Path("home/.config/user-dirs.dirs"));
    // The home folder is a valid answer as a fallback, unlike in the case
    // DocumentsSetToTheHomeFolder, where it is set explicitly and nothing is located.
    EXPECT_EQ(PathOf(Locate(CSIDL_PERSONAL).list.get()), "C:\\home");
}

TEST_F(SpecialFolderLocationTest, AFolderWhoseNameAPathCannotHoldIsLocatedThroughItsEscapes) {
    makeDesktopHome();
    tree.AddDir("home/Notes: a\\b");
    setVariable("XDG_DOCUMENTS_DIR", "$HOME/Notes: a\\b");
    Located located = Locate(CSIDL_PERSONAL);
    ASSERT_EQ(located.status, S_OK);
    // Each escape is 0xF000 plus the character's code: 0x3A gives U+F03A, which is EF 80 BA in
    // UTF-8. The expected literal is split before "b" because b is a hex digit and would otherwise
    // be read as part of \x9C.
    const std::string path = PathOf(located.list.get());
    // ":" and "\" are written as U+F03A and U+F05C.
    EXPECT_EQ(path, "C:\\home\\Notes\xEF\x80\xBA a\xEF\x81\x9C"
                    "b");
    // The escapes have to work both ways: parsing the escaped path leads back to the same list,
    // while the display name keeps the real characters.
    EXPECT_EQ(ListBytes(located.list.get()), ListBytes(Parse(desktop.get(), path).list.get()));
    EXPECT_EQ(nameOf(located.list.get()), "Notes: a\\b");
}

TEST_F(SpecialFolderLocationTest, AFolderOnAnotherDriveGoesThroughThatDrive) {
    makeDesktopHome();
    // The folder now lies under two drives, as C:\home\Dokumente and as the root of D:. The deeper
    // directory wins, and as it is the folder itself, nothing follows "D:\".
    const MappedDrive driveD('D', tree.Path("home/Dokumente"));
    Located located = Locate(CSIDL_PERSONAL);
    ASSERT_EQ(located.status, S_OK);
    // The drive whose directory holds the folder most closely.
    EXPECT_EQ(PathOf(located.list.get()), "D:\\");
    EXPECT_EQ(ListBytes(located.list.get()), ListBytes(Parse(desktop.get(), "D:\\").list.get()));
}

} // namespace

} // namespace shelltree
