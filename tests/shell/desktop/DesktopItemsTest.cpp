/*
 * Checks which items the desktop folder lists for a prepared home, and the names, icons, paths,
 * attributes and order they have. The tests build the home with makeDesktopHome, change variables
 * or directories, and then ask the same desktop object again, so its answers must follow the
 * current state. Items come from enumeration or, for special folders, from Locate, and the two are
 * checked against each other. Loops over settings share one environment, so what a row changes can
 * reach the rows after it.
 */
#include "shell/items/ItemIdList.h"
#include "support/OnFixtureHome.h"

#include <algorithm>
#include <filesystem>

namespace shelltree {

namespace {

using namespace support;

class DesktopItemsTest : public OnFixtureHome {
protected:
    // Hands back the items alone and drops the listing's status. Tests that take front() first
    // assert that there are items, since front() of an empty vector is undefined.
    std::vector<OwnedList> desktopItems(SHCONTF flags) const {
        return Enumerate(desktop.get(), flags).items;
    }
};

TEST_F(DesktopItemsTest, TheDesktopShowsDocumentsComputerNetworkAndTrashThenItsDirectory) {
    makeDesktopHome();
    // Gives the directory a folder of its own, so the folder listing shows where the desktop's
    // fixed items end and the directory's entries begin.
    tree.AddDir("home/Desktop/Shared");
    const std::vector<OwnedList> folders = desktopItems(SHCONTF_FOLDERS);
    EXPECT_EQ(Names(desktop.get(), folders),
              (Texts{"Documents", "Computer", "Network", "Trash", "Shared"}));
    std::vector<std::string> icons;
    for (const OwnedList& item : folders)
        icons.push_back(IconNameOf(item.get()));
    EXPECT_EQ(icons, (Texts{"folder-documents", "computer", "network-workgroup", "user-trash-full",
                            "folder"}));
    // The fixed items are all folders, so asking for non-folders leaves only the directory's file.
    EXPECT_EQ(Names(desktop.get(), desktopItems(SHCONTF_NONFOLDERS)), (Texts{"notes.txt"}));
    // The desktop's order: its own items first, in that order, then the directory's entries.
    for (std::size_t i = 0; i + 1 < folders.size(); ++i) {
        SCOPED_TRACE(i);
        // CompareIDs returns its order as a signed 16-bit value in the low half of the result, so
        // 0xFFFF is -1, "comes before". Both directions are asked, so a comparison that ignored
        // the argument order would fail.
        EXPECT_EQ(desktop->CompareIDs(0, folders[i].get(), folders[i + 1].get()), 0xFFFF);
        EXPECT_EQ(desktop->CompareIDs(0, folders[i + 1].get(), folders[i].get()), 1);
    }
}

TEST_F(DesktopItemsTest, DocumentsBindsToTheDocumentsFolderAndHasItsPath) {
    makeDesktopHome();
    const std::vector<OwnedList> items = desktopItems(SHCONTF_FOLDERS);
    ASSERT_FALSE(items.empty());
    const OwnedList& documents = items.front();
    // The path carries the directory's real name, although the item is shown as "Documents".
    EXPECT_EQ(PathOf(documents.get()), "C:\\home\\Dokumente");
    EXPECT_EQ(Attributes(desktop.get(), documents.get(),
                         SFGAO_FOLDER | SFGAO_HASSUBFOLDER | SFGAO_FILESYSTEM),
              SFGAO_FOLDER | SFGAO_HASSUBFOLDER | SFGAO_FILESYSTEM);
    ComPtr<IShellFolder> folder = Bind(desktop.get(), documents.get());
    ASSERT_TRUE(folder);
    Listing inside = Enumerate(folder.get(), SHCONTF_FOLDERS | SHCONTF_NONFOLDERS);
    // The listing comes in the file system's order; the tree sorts it.
    SortInFolderOrder(folder.get(), inside.items);
    EXPECT_EQ(Names(folder.get(), inside.items), (Texts{"Projects", "letter.txt", "recent.txt"}));
    // Sorting has put Projects at index 0. Its list is relative to Documents, so it must be joined
    // behind that item before the desktop can be asked about it.
    OwnedList projects = JoinLists(documents.get(), inside.items[0].get());
    EXPECT_EQ(PathOf(projects.get()), "C:\\home\\Dokumente\\Projects");
    EXPECT_EQ(DisplayName(desktop.get(), projects.get()), "Projects");

    // Without a subfolder, the answer follows the folder.
    std::filesystem::remove_all(tree.Path("home/Dokumente/Projects"));
    // The list was made while Projects still existed, so the answer has to come from the directory
    // at the time of the call, not from the item.
    EXPECT_EQ(Attributes(desktop.get(), documents.get(), SFGAO_HASSUBFOLDER), 0u);
}

TEST_F(DesktopItemsTest, DocumentsStandsForTheHomeFolderWhenThereIsNoDocumentsFolder) {
    makeDesktopHome();
    const struct {
        const char* name;
        const char* documentsSetting; // null: the user-dirs file is removed
    } cases[] = {
        {"no setting", nullptr},
        {"turned off", "$HOME"},
        {"set to a folder that does not exist", "$HOME/Gone"},
    };
    // The row without a setting has to stay first. The other rows leave XDG_DOCUMENTS_DIR set and
    // nothing here unsets it, so after them the row would no longer test a missing setting.
    for (const auto& setting : cases) {
        SCOPED_TRACE(setting.name);
        if (setting.documentsSetting)
            setVariable("XDG_DOCUMENTS_DIR", setting.documentsSetting);
        else
            std::filesystem::remove(tree.Path("home/.config/user-dirs.dirs"));
        const std::vector<OwnedList> items = desktopItems(SHCONTF_FOLDERS);
        ASSERT_FALSE(items.empty());
        const OwnedList& documents = items.front();
        EXPECT_EQ(DisplayName(desktop.get(), documents.get()), "Documents");
        EXPECT_EQ(PathOf(documents.get()), "C:\\home");
        // The name stays "Documents" in the fallback; the path and this icon show that the item
        // stands for the home folder. A real documents folder has "folder-documents".
        EXPECT_EQ(IconNameOf(documents.get()), "user-home");
    }
}

TEST_F(DesktopItemsTest, ItemsOfFoldersSpeltWithDotsOrDoubledSlashesHaveTheirPaths) {
    makeDesktopHome();
    const struct {
        const char* name;
        const char* variable;
        // The spellings resolve to the usual folders: $HOME/./Vorlagen/../Desktop is home/Desktop,
        // and home/Vorlagen/../. is home itself. The paths expected below are therefore the same
        // for all rows and hold no dots or doubled slashes.
        std::string value;
    } cases[] = {
        {"desktop with dot components", "XDG_DESKTOP_DIR", "$HOME/./Vorlagen/../Desktop"},
        {"desktop with doubled slashes", "XDG_DESKTOP_DIR", "$HOME//Desktop//"},
        {"documents with a trailing dot", "XDG_DOCUMENTS_DIR", "$HOME/Dokumente/."},
        {"home with dot components", "HOME", tree.Path("home/Vorlagen") + "/../."},
    };
    for (const auto& spelling : cases) {
        SCOPED_TRACE(spelling.name);
        setVariable(spelling.variable, spelling.value);
        const std::vector<OwnedList> folders = desktopItems(SHCONTF_FOLDERS);
        ASSERT_FALSE(folders.empty());
        EXPECT_EQ(PathOf(folders.front().get()), "C:\\home\\Dokumente");
        const std::vector<OwnedList> files = desktopItems(SHCONTF_NONFOLDERS);
        // Stops the test unless there is exactly one file, which makes front() below valid.
        ASSERT_EQ(Names(desktop.get(), files), (Texts{"notes.txt"}));
        EXPECT_EQ(PathOf(files.front().get()), "C:\\home\\Desktop\\notes.txt");
        EXPECT_EQ(IconNameOf(folders.front().get()), "folder-documents");
        unsetVariable(spelling.variable);
        // The last row changes HOME itself, so the unset above removes it. Setting it must come
        // after the unset, or HOME would stay missing after such a row.
        setVariable("HOME", tree.Path("home"));
    }
}

TEST_F(DesktopItemsTest, FoldersTheDesktopDoesNotListStillBindNameCompareAndGiveIcons) {
    makeDesktopHome();
    const struct {
        int csidl;
        const char* name;
        const char* icon;
    } cases[] = {
        {CSIDL_CONTROLS, "Control Panel", "preferences-system"},
        {CSIDL_PRINTERS, "Printers", "printer"},
        {CSIDL_FAVORITES, "Favorites", "user-bookmarks"},
        {CSIDL_RECENT, "Recent", "document-open-recent"},
        {CSIDL_STARTMENU, "Start Menu", "applications-other"},
    };
    // Collects the whole listing, hidden entries included, as bytes, so a folder counted 0 times
    // below is truly absent and not just filtered out.
    std::vector<std::string> listed;
    for (const OwnedList& item :
         desktopItems(SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN))
        listed.push_back(ListBytes(item.get()));
    // Trash is the last of the desktop's fixed items, so a folder that sorts after it sorts after
    // all of them.
    Located trash = Locate(CSIDL_BITBUCKET);
    for (const auto& folder : cases) {
        SCOPED_TRACE(folder.name);
        Located located = Locate(folder.csidl);
        ASSERT_EQ(located.status, S_OK);
        // A single item means the folder lies directly below the desktop, which can then be asked
        // about it without binding to a parent first.
        ASSERT_EQ(shell::ItemCount(located.list.get()), 1u);
        EXPECT_EQ(std::count(listed.begin(), listed.end(), ListBytes(located.list.get())), 0);
        EXPECT_EQ(nameOf(located.list.get()), folder.name);
        EXPECT_EQ(IconNameOf(located.list.get()), folder.icon);
        EXPECT_EQ(PathOf(located.list.get()), "<none>");
        EXPECT_TRUE(Bind(desktop.get(), located.list.get()));
        // Both flags are asked for and only SFGAO_FOLDER may come back, in line with the missing
        // path.
        EXPECT_EQ(Attributes(desktop.get(), located.list.get(), SFGAO_FOLDER | SFGAO_FILESYSTEM),
                  SFGAO_FOLDER);
        EXPECT_EQ(desktop->CompareIDs(0, located.list.get(), located.list.get()), 0);
        EXPECT_EQ(desktop->CompareIDs(0, trash.list.get(), located.list.get()), 0xFFFF);
    }
}

TEST_F(DesktopItemsTest, TheDesktopListsOnlyTheItemsItCanStandFor) {
    // Computer and Network are expected in every row, whatever the home is. Documents and Trash
    // come and go separately: a data directory alone brings Trash, a documents folder alone brings
    // Documents.
    const struct {
        const char* name;
        // Values are relative to the fixture's tree and become full paths when they are set.
        std::vector<std::pair<const char*, const char*>> variables; // null value: unset
        Texts names;
    } cases[] = {
        {"a desktop home", {}, {"Documents", "Computer", "Network", "Trash"}},
        {"no home", {{"HOME", nullptr}}, {"Computer", "Network"}},
        {"no home but a data directory",
         {{"HOME", nullptr}, {"XDG_DATA_HOME", "data"}},
         {"Computer", "Network", "Trash"}},
        {"no home but a documents folder",
         {{"HOME", nullptr}, {"XDG_DOCUMENTS_DIR", "home/Dokumente"}},
         {"Documents", "Computer", "Network"}},
        {"a home that is a file", {{"HOME", "home/Dokumente/letter.txt"}}, {"Computer", "Network"}},
        {"a home that does not exist", {{"HOME", "gone"}}, {"Computer", "Network"}},
    };
    for (const auto& setting : cases) {
        SCOPED_TRACE(setting.name);
        makeDesktopHome();
        // With the desktop directory gone, no directory entries can mix with the fixed items. It
        // is removed in each round because the home is built again in each round.
        std::filesystem::remove_all(tree.Path("home/Desktop"));
        tree.AddDir("data");
        for (const auto& [variable, value] : setting.variables)
            if (value)
                setVariable(variable, tree.Path(value));
            else
                unsetVariable(variable);
        const std::vector<OwnedList> items = desktopItems(SHCONTF_FOLDERS);
        EXPECT_EQ(Names(desktop.get(), items), setting.names);
        // Each listed item stands for its folder: it binds and lists.
        for (const OwnedList& item : items) {
            ComPtr<IShellFolder> folder = Bind(desktop.get(), item.get());
            ASSERT_TRUE(folder) << DisplayName(desktop.get(), item.get());
            EXPECT_EQ(Enumerate(folder.get(), SHCONTF_FOLDERS | SHCONTF_NONFOLDERS).status, S_OK);
        }
        // The desktop lists what the special folders locate.
        const auto listed = [&](const char* name) {
            return std::find(setting.names.begin(), setting.names.end(), name) !=
                   setting.names.end();
        };
        // Locating and listing must agree. With only a data directory, Trash is located and listed
        // while Documents is neither.
        EXPECT_EQ(SUCCEEDED(Locate(CSIDL_BITBUCKET).status), listed("Trash"));
        EXPECT_EQ(SUCCEEDED(Locate(CSIDL_PERSONAL).status), listed("Documents"));
        // Restores the three variables the rows touch, so the next row starts from the plain home.
        // A row that changes another variable needs it restored here as well.
        setVariable("HOME", tree.Path("home"));
        unsetVariable("XDG_DATA_HOME");
        unsetVariable("XDG_DOCUMENTS_DIR");
    }
}

TEST_F(DesktopItemsTest, TheDesktopsFileSystemBridgeIsLocatedUntouchedAndIsNoNetworkLocation) {
    makeDesktopHome();
    // The bridge's folder is not there, which a hung bridge would look like.
    std::filesystem::remove_all(tree.Path("runtime/gvfs"));
    // Three mounts in the kernel's mountinfo format: the root disk, the bridge and an NFS share.
    // After the lone dash come the file system type and the source.
    tree.AddFile("mountinfo", "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
                              "41 22 0:41 / " +
                                  tree.Path("runtime/gvfs") +
                                  " rw,nosuid - fuse.gvfsd-fuse gvfsd-fuse rw,user_id=0\n"
                                  "42 22 0:42 / " +
                                  tree.Path("net/share") + " rw - nfs4 server:/export rw\n");
    const Located nethood = Locate(CSIDL_NETHOOD);
    // Success while the directory is missing shows that locating it does not depend on reaching
    // it.
    ASSERT_EQ(nethood.status, S_OK);
    EXPECT_EQ(PathOf(nethood.list.get()), "C:\\runtime\\gvfs");
    EXPECT_EQ(nameOf(nethood.list.get()), "gvfs");
    // The same list parsing gives once the folder is there.
    tree.AddDir("runtime/gvfs");
    EXPECT_EQ(ListBytes(nethood.list.get()),
              ListBytes(Parse(desktop.get(), "C:\\runtime\\gvfs").list.get()));
    // Only the NFS mount counts as a network location. Its name joins the last part of the mount
    // point, "share", with the source, "server:/export".
    EXPECT_EQ(names(open(CSIDL_NETWORK)), (Texts{"share (server:/export)"}));
}

} // namespace

} // namespace shelltree
