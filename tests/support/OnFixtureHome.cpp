/*
 * Builds a home directory in the fixture tree, points the environment and the system tables at it,
 * and reads the resulting special folders back as names, paths, icons and attributes. SetUp makes
 * only the bare directories; a test calls makeDesktopHome or writeMountInfo when it needs
 * contents. open gathers a special folder's sorted items once, and names, paths and icons each
 * walk that result, so their answers line up index by index.
 */
#include "support/OnFixtureHome.h"

#include "shell/items/ItemIdList.h"
#include "shell/xdg/SystemTables.h"

#include <filesystem>

namespace shelltree {

namespace support {

void OnFixtureHome::SetUp() {
    tree.AddDir("home");
    tree.AddDir("system");
    // File icons come from the MIME types, found through the data directories too.
    std::filesystem::create_directory_symlink("/usr/share/mime", tree.Path("system/mime"));
    setVariable("HOME", tree.Path("home"));
    setVariable("XDG_DATA_DIRS", tree.Path("system"));
    // Only the two paths are handed over here; writeMountInfo later writes the file that the
    // second one names.
    xdg::SetSystemTables({tree.Path("printcap"), tree.Path("mountinfo")});
}

// Only the tables need resetting by hand: the variables go back when environment_ is destroyed,
// which comes after TearDown.
void OnFixtureHome::TearDown() {
    xdg::SetSystemTables({});
}

void OnFixtureHome::setVariable(const char* name, const std::string& value) {
    environment_.Set(name, value);
}

void OnFixtureHome::unsetVariable(const char* name) {
    environment_.Unset(name);
}

void OnFixtureHome::makeDesktopHome() {
    // Documents and templates get directory names that differ from the English defaults, so a
    // lookup that ignores this file misses them. The desktop has no entry here, though
    // home/Desktop is filled below.
    tree.AddFile("home/.config/user-dirs.dirs", "# written by the user-dirs tool\n"
                                                "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n"
                                                "XDG_TEMPLATES_DIR=\"$HOME/Vorlagen\"\n");
    tree.AddFile("home/Dokumente/letter.txt", "");
    tree.AddDir("home/Dokumente/Projects/old");
    tree.AddFile("home/Desktop/notes.txt", "");
    tree.AddFile("home/Vorlagen/memo.odt", "");
    tree.AddFile("home/.local/share/fonts/sans.ttf", "");
    tree.AddFile("home/.config/autostart/clock.desktop",
                 "[Desktop Entry]\nType=Application\nName=Clock\nExec=clock\n");
    tree.AddDir("runtime/gvfs");
    setVariable("XDG_RUNTIME_DIR", tree.Path("runtime"));

    // A trashed file and its info file are paired by name, "a b.txt" with "a b.txt.trashinfo". The
    // original path decodes from old%20report.txt to "old report.txt", so a test can tell the
    // original name from the stored one.
    tree.AddFile("home/.local/share/Trash/files/a b.txt", "");
    tree.AddFile("home/.local/share/Trash/info/a b.txt.trashinfo",
                 "[Trash Info]\nPath=" + tree.Path("home") +
                     "/old%20report.txt\n"
                     "DeletionDate=2024-05-01T10:20:30\n");
    tree.AddFile("home/.local/share/Trash/files/orphan.png", ""); // its info file is missing

    // Two entries are listed as recently used, but only recent.txt is created; gone.txt stays a
    // reference to a file that does not exist.
    tree.AddFile("home/Dokumente/recent.txt", "");
    tree.AddFile("home/.local/share/recently-used.xbel",
                 "<?xml version=\"1.0\"?>\n<xbel version=\"1.0\">\n"
                 "  <bookmark href=\"file://" +
                     tree.Path("home/Dokumente/recent.txt") +
                     "\"><title>Recent notes</title></bookmark>\n"
                     "  <bookmark href=\"file://" +
                     tree.Path("home/gone.txt") +
                     "\"/>\n"
                     "</xbel>\n");

    // A bookmark line is a URI, a space and a label. The label Tunes differs from the directory
    // name Music, which shows which of the two a listing uses.
    tree.AddDir("home/Music/Rock");
    tree.AddFile("home/.config/gtk-3.0/bookmarks",
                 "file://" + tree.Path("home/Music") + " Tunes\n");

    tree.AddFile("home/.local/share/applications/display.desktop",
                 "[Desktop Entry]\nType=Application\nName=Display\nIcon=video-display\n"
                 "Exec=display-settings\nCategories=Settings;HardwareSettings;\n");
}

std::string OnFixtureHome::nameOf(LPCITEMIDLIST absolute) const {
    return DisplayName(desktop.get(), absolute);
}

std::vector<std::string> OnFixtureHome::sortedNames(LPCITEMIDLIST absolute, SHCONTF flags) const {
    // A list of no items stands for the desktop itself, so the desktop is used directly instead of
    // being asked to bind to it.
    ComPtr<IShellFolder> folder =
        shell::ItemCount(absolute) == 0 ? desktop : Bind(desktop.get(), absolute);
    if (!folder)
        return {"<no folder>"};
    return SortedListing(folder.get(), flags).names;
}

// Stops at the first step that fails and returns what it has: without a root, folder is null too,
// and without a folder both item vectors are empty. A missing root fails the test here, while a
// null folder is left for the caller to check.
OnFixtureHome::Folder OnFixtureHome::open(int csidl, SHCONTF flags) const {
    Folder opened{Locate(csidl).list, nullptr, {}, {}};
    EXPECT_NE(opened.root, nullptr);
    if (!opened.root)
        return opened;
    opened.folder = Bind(desktop.get(), opened.root.get());
    if (!opened.folder)
        return opened;
    Listing listing = Enumerate(opened.folder.get(), flags);
    EXPECT_EQ(listing.status, S_OK);
    // Sorting comes before the split into two vectors, so items[i] and relative[i] are the same
    // item.
    SortInFolderOrder(opened.folder.get(), listing.items);
    for (OwnedList& item : listing.items) {
        // The join reads the item's list, so it has to come before the move that takes the list
        // away.
        opened.items.push_back(JoinLists(opened.root.get(), item.get()));
        opened.relative.push_back(std::move(item));
    }
    return opened;
}

std::vector<std::string> OnFixtureHome::names(const Folder& folder) const {
    std::vector<std::string> result;
    for (const OwnedList& item : folder.items)
        result.push_back(nameOf(item.get()));
    return result;
}

std::vector<std::string> OnFixtureHome::paths(const Folder& folder) const {
    std::vector<std::string> result;
    for (const OwnedList& item : folder.items)
        result.push_back(PathOf(item.get()));
    return result;
}

std::vector<std::string> OnFixtureHome::icons(const Folder& folder, bool openIcon) const {
    std::vector<std::string> result;
    for (const OwnedList& item : folder.items)
        result.push_back(IconNameOf(item.get(), openIcon));
    return result;
}

SFGAOF OnFixtureHome::attributesOf(const OwnedList& absolute) const {
    return Attributes(desktop.get(), absolute.get(),
                      SFGAO_FOLDER | SFGAO_HASSUBFOLDER | SFGAO_FILESYSTEM);
}

// Replaces the mount table at the path SetUp registered. With "/mnt/nas" the second line reads "41
// 22 0:41 / /mnt/nas rw - nfs4 ...", where 22 is the root mount's ID as parent. Fields are
// separated by spaces and the argument goes in as given, so a space in it must already be written
// as \040. Only the first line has an optional field (shared:1) before the dash, so the columns
// after it differ in position.
void OnFixtureHome::writeMountInfo(const std::string& networkMountPoint) const {
    tree.AddFile("mountinfo", "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
                              "41 22 0:41 / " +
                                  networkMountPoint + " rw - nfs4 server:/export rw,vers=4.2\n");
}

} // namespace support

} // namespace shelltree
