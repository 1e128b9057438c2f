/*
 * Gives each test a temporary home with a cleared environment, then reads special folders back
 * through the shell calls. SetUp saves and unsets the variables that TearDown restores, so the
 * helpers belong between the two. locate turns a CSIDL into an absolute list, and open binds to
 * it, enumerates and sorts, keeping every item in absolute and relative form. names, paths and
 * icons turn the absolute items into strings a test can compare.
 */
#include "support/FixtureHome.h"

#include "shell/xdg/SystemTables.h"
#include "winapi/CommCtrl.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace specialtest {

namespace {

// Everything the special folders read from the environment.
constexpr const char* variables[] = {
    "HOME",
    "XDG_DATA_HOME",
    "XDG_CONFIG_HOME",
    "XDG_DATA_DIRS",
    "XDG_RUNTIME_DIR",
    "XDG_CURRENT_DESKTOP",
    "XDG_DESKTOP_DIR",
    "XDG_DOCUMENTS_DIR",
    "XDG_TEMPLATES_DIR",
    "XDG_DOWNLOAD_DIR",
    "XDG_MUSIC_DIR",
    "XDG_PICTURES_DIR",
    "XDG_VIDEOS_DIR",
    "XDG_PUBLICSHARE_DIR",
    "LANGUAGE",
    "LANG",
    "LC_ALL",
    "LC_MESSAGES",
};

} // namespace

void FixtureHome::SetUp() {
    ShellTest::SetUp();
    for (const char* name : variables) {
        const char* value = std::getenv(name);
        // An unset variable is kept as nullopt, apart from one set to an empty string, so that
        // TearDown unsets it again instead of leaving it empty. The value is copied first because
        // the pointer from getenv need not survive unsetenv.
        saved_[name] = value ? std::optional<std::string>(value) : std::nullopt;
        unsetenv(name);
    }
    tree.AddDir("home");
    tree.AddDir("system");
    // File icons come from the MIME types, found through the data directories too.
    std::filesystem::create_directory_symlink("/usr/share/mime", tree.Path("system/mime"));
    // These come after the loop has cleared the whole table, so variables not set here, such as
    // XDG_CONFIG_HOME or LANG, stay unset and the host's values do not reach the test.
    setVariable("HOME", tree.Path("home"));
    setVariable("XDG_DATA_DIRS", tree.Path("system"));
    // Only the paths are handed over; neither file is created here. writeMountInfo later writes
    // its table at this same mountinfo path.
    xdg::SetSystemTables({tree.Path("printcap"), tree.Path("mountinfo")});
}

void FixtureHome::TearDown() {
    xdg::SetSystemTables({});
    for (const auto& [name, value] : saved_)
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
        else
            unsetenv(name.c_str());
    ShellTest::TearDown();
}

// Keeps no copy of the old value. TearDown restores just the names in the variables table, so a
// new variable used by tests has to be added there.
void FixtureHome::setVariable(const char* name, const std::string& value) {
    setenv(name, value.c_str(), 1);
}

void FixtureHome::unsetVariable(const char* name) {
    unsetenv(name);
}

void FixtureHome::makeDesktopHome() {
    // $HOME is written literally and is left for the reader of the file to expand. The two folder
    // names differ from the usual English ones, so they can be found only by reading this file.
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

    tree.AddFile("home/.local/share/Trash/files/a b.txt", "");
    // The info file carries the trashed file's name plus .trashinfo. Its Path is percent-encoded
    // and decodes to "old report.txt", unlike the stored name "a b.txt", so a test can tell which
    // of the two is shown.
    tree.AddFile("home/.local/share/Trash/info/a b.txt.trashinfo",
                 "[Trash Info]\nPath=" + tree.Path("home") +
                     "/old%20report.txt\n"
                     "DeletionDate=2024-05-01T10:20:30\n");
    tree.AddFile("home/.local/share/Trash/files/orphan.png", ""); // its info file is missing

    tree.AddFile("home/Dokumente/recent.txt", "");
    // The first bookmark points to an existing file and has a title unlike the file name; the
    // second points to home/gone.txt, which is not created here.
    tree.AddFile("home/.local/share/recently-used.xbel",
                 "<?xml version=\"1.0\"?>\n<xbel version=\"1.0\">\n"
                 "  <bookmark href=\"file://" +
                     tree.Path("home/Dokumente/recent.txt") +
                     "\"><title>Recent notes</title></bookmark>\n"
                     "  <bookmark href=\"file://" +
                     tree.Path("home/gone.txt") +
                     "\"/>\n"
                     "</xbel>\n");

    tree.AddDir("home/Music/Rock");
    // A line is a URI, a space and a label; the label Tunes differs from the folder name Music, so
    // the two cannot be confused.
    tree.AddFile("home/.config/gtk-3.0/bookmarks",
                 "file://" + tree.Path("home/Music") + " Tunes\n");

    tree.AddFile("home/.local/share/applications/display.desktop",
                 "[Desktop Entry]\nType=Application\nName=Display\nIcon=video-display\n"
                 "Exec=display-settings\nCategories=Settings;HardwareSettings;\n");
}

FixtureHome::Located FixtureHome::locate(int csidl) {
    // The non-null marker exposes a call that fails without clearing its output: success must give
    // a list, and failure must give null.
    LPITEMIDLIST list = reinterpret_cast<LPITEMIDLIST>(0x1);
    const HRESULT status = SHGetSpecialFolderLocation(nullptr, csidl, &list);
    EXPECT_TRUE(SUCCEEDED(status) ? list != nullptr : list == nullptr) << csidl;
    // After a failure the pointer may still be the 0x1 marker, so it is not put into a List.
    return {status, List(SUCCEEDED(status) ? list : nullptr)};
}

std::string FixtureHome::nameOf(LPCITEMIDLIST absolute) const {
    return DisplayName(desktop.get(), absolute);
}

std::vector<std::string> FixtureHome::sortedNames(LPCITEMIDLIST absolute, SHCONTF flags) const {
    // An empty list means the desktop itself, which is used directly because there is no item to
    // bind to.
    ComPtr<IShellFolder> folder =
        CountItems(absolute) == 0 ? desktop : Bind(desktop.get(), absolute);
    if (!folder)
        return {"<no folder>"};
    Listing listing = Enumerate(folder.get(), flags);
    std::sort(listing.items.begin(), listing.items.end(), [&](const List& a, const List& b) {
        // The low 16 bits of the status hold a signed order, and 0xFFFF is -1, meaning a comes
        // before b. Results 0 and 1 give false, as does a failure such as 0x80004005, whose low
        // half is 0x4005.
        return (folder->CompareIDs(0, a.get(), b.get()) & 0xFFFF) == 0xFFFF;
    });
    return Names(folder.get(), listing.items);
}

FixtureHome::Folder FixtureHome::open(int csidl, SHCONTF flags) const {
    Folder opened{locate(csidl).list, nullptr, {}, {}};
    EXPECT_NE(opened.root, nullptr);
    // On this return and the next one the item vectors are empty, so names, paths and icons give
    // empty results.
    if (!opened.root)
        return opened;
    opened.folder = Bind(desktop.get(), opened.root.get());
    if (!opened.folder)
        return opened;
    Listing listing = Enumerate(opened.folder.get(), flags);
    EXPECT_EQ(listing.status, S_OK);
    std::sort(listing.items.begin(), listing.items.end(), [&](const List& a, const List& b) {
        return (opened.folder->CompareIDs(0, a.get(), b.get()) & 0xFFFF) == 0xFFFF;
    });
    // Sorting is done by now because CompareIDs takes lists relative to its folder, not the joined
    // ones. Join reads the item before the move empties it, and both vectors stay parallel:
    // items[i] is relative[i] below the root.
    for (List& item : listing.items) {
        opened.items.push_back(Join(opened.root.get(), item.get()));
        opened.relative.push_back(std::move(item));
    }
    return opened;
}

std::vector<std::string> FixtureHome::names(const Folder& folder) const {
    std::vector<std::string> result;
    for (const List& item : folder.items)
        result.push_back(nameOf(item.get()));
    return result;
}

std::vector<std::string> FixtureHome::paths(const Folder& folder) const {
    std::vector<std::string> result;
    for (const List& item : folder.items)
        result.push_back(PathOf(item.get()));
    return result;
}

std::vector<std::string> FixtureHome::icons(const Folder& folder, bool openIcon) const {
    std::vector<std::string> result;
    for (const List& item : folder.items)
        result.push_back(IconNameOf(item.get(), openIcon));
    return result;
}

SFGAOF FixtureHome::attributesOf(const List& absolute) const {
    return Attributes(desktop.get(), absolute.get(),
                      SFGAO_FOLDER | SFGAO_HASSUBFOLDER | SFGAO_FILESYSTEM);
}

void FixtureHome::writeMountInfo(const std::string& networkMountPoint) const {
    // The second mount's parent ID 22 is the first one's mount ID. The type after the dash, nfs4
    // against ext4, marks the network mount. The mount point is inserted as given, so a space in
    // it must already be escaped as \040.
    tree.AddFile("mountinfo", "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
                              "41 22 0:41 / " +
                                  networkMountPoint + " rw - nfs4 server:/export rw,vers=4.2\n");
}

std::string IconNameOf(LPCITEMIDLIST list, bool open) {
    SHFILEINFOA info{};
    // Index 0 is a valid icon, so -1 is what shows that no index was written.
    info.iIcon = -1;
    const UINT flags = SHGFI_SYSICONINDEX | SHGFI_PIDL | (open ? SHGFI_OPENICON : 0);
    // With SHGFI_PIDL the path argument is really an item list, and with SHGFI_SYSICONINDEX the
    // return value is the image list that the index refers to.
    const auto imageList = reinterpret_cast<HIMAGELIST>(
        SHGetFileInfoA(reinterpret_cast<LPCSTR>(list), 0, &info, sizeof info, flags));
    if (!imageList || info.iIcon < 0)
        return "<no icon>";
    return ImageList_GetIconName(imageList, info.iIcon);
}

} // namespace specialtest
