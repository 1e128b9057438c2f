#include "support/OnFixtureHome.h"

#include "shell/xdg/SystemTables.h"
#include "support/ChildProcess.h"

#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace shelltree {

namespace {

using namespace support;

class VirtualFoldersTest : public OnFixtureHome {};

// A bookmark of a history for the file at the path, with more attributes and a title where given.
std::string Bookmark(const std::string& path, const std::string& attributes = {},
                     const std::string& title = {}) {
    std::string element = "<bookmark href=\"file://" + path + "\"" + attributes;
    return element + (title.empty() ? "/>" : "><title>" + title + "</title></bookmark>");
}

std::string History(const std::string& bookmarks) {
    return "<xbel version=\"1.0\">" + bookmarks + "</xbel>";
}

TEST_F(VirtualFoldersTest, TrashShowsItsEntriesUnderTheirOriginalNames) {
    makeDesktopHome();
    tree.AddDir("home/.local/share/Trash/files/Holiday/Beach");
    tree.AddFile("home/.local/share/Trash/files/Holiday/photo.jpg", "");
    // A trashed link is not followed: it may lead anywhere.
    std::filesystem::create_directory_symlink(tree.Path("home/Music"),
                                              tree.Path("home/.local/share/Trash/files/Tunes"));
    const Folder trash = open(CSIDL_BITBUCKET);
    // One named by its info file (percent-decoded), the others without info by their own names.
    EXPECT_EQ(names(trash), (Texts{"Holiday", "old report.txt", "orphan.png", "Tunes"}));
    EXPECT_EQ(paths(trash), (Texts{"<none>", "<none>", "<none>", "<none>"}));
    const std::vector<std::string> trashIcons = icons(trash);
    EXPECT_EQ(std::vector<std::string>(trashIcons.begin(), trashIcons.begin() + 3),
              (Texts{"folder", "text-plain", "image-png"}));
    EXPECT_NE(trashIcons[3], "folder");
    EXPECT_EQ(IconNameOf(trash.items[0].get(), true), "folder-open");
    for (std::size_t i = 0; i < trash.items.size(); ++i) {
        SCOPED_TRACE(i);
        const SFGAOF asked = SFGAO_FOLDER | SFGAO_HASSUBFOLDER | SFGAO_FILESYSTEM | SFGAO_READONLY;
        const SFGAOF folder = i == 0 ? SFGAO_FOLDER | SFGAO_HASSUBFOLDER : 0;
        EXPECT_EQ(Attributes(desktop.get(), trash.items[i].get(), asked), folder | SFGAO_READONLY);
        EXPECT_EQ(Bind(desktop.get(), trash.items[i].get()) != nullptr, i == 0);
    }
    EXPECT_EQ(names(open(CSIDL_BITBUCKET, SHCONTF_FOLDERS)), (Texts{"Holiday"}));
    EXPECT_EQ(IconNameOf(trash.root.get()), "user-trash-full");

    // The trashed folder shows what it holds, as a folder of the file system does.
    ComPtr<IShellFolder> holiday = Bind(desktop.get(), trash.items[0].get());
    ASSERT_TRUE(holiday);
    Listing inside = Enumerate(holiday.get(), everything);
    ASSERT_EQ(inside.status, S_OK);
    SortInFolderOrder(holiday.get(), inside.items);
    EXPECT_EQ(Names(holiday.get(), inside.items), (Texts{"Beach", "photo.jpg"}));
    const OwnedList beach = JoinLists(trash.items[0].get(), inside.items[0].get());
    EXPECT_EQ(DisplayName(desktop.get(), beach.get()), "Beach");
    EXPECT_TRUE(Bind(desktop.get(), beach.get()));
    // What it holds is the file system's: the attribute says so, and the path is where it lies.
    const std::string lies = "C:\\home\\.local\\share\\Trash\\files\\Holiday\\Beach";
    EXPECT_EQ(Attributes(desktop.get(), beach.get(), SFGAO_FILESYSTEM), SFGAO_FILESYSTEM);
    EXPECT_EQ(PathOf(beach.get()), lies);
    EXPECT_EQ(DisplayName(desktop.get(), beach.get(), SHGDN_FORPARSING), lies);

    std::filesystem::remove_all(tree.Path("home/.local/share/Trash/files"));
    EXPECT_EQ(IconNameOf(trash.root.get()), "user-trash");
    EXPECT_TRUE(open(CSIDL_BITBUCKET).items.empty());
}

TEST_F(VirtualFoldersTest, TrashShowsTheTrashesOfTheOtherLocalFileSystems) {
    makeDesktopHome();
    std::filesystem::remove_all(tree.Path("home/.local/share/Trash/files"));
    const std::string uid = std::to_string(getuid());
    const auto trashEntry = [&](const std::string& trash, const std::string& name,
                                const std::string& originalPath) {
        tree.AddFile(trash + "/files/" + name, "");
        tree.AddFile(trash + "/info/" + name + ".trashinfo",
                     "[Trash Info]\nPath=" + originalPath + "\nDeletionDate=2024-05-01T10:20:30\n");
    };
    // A stick's own trash, its paths relative to its top directory.
    trashEntry("usb/.Trash-" + uid, "photo.jpg", "DCIM/holiday%20photo.jpg");
    tree.AddDir("usb/.Trash-" + uid + "/files/Album/2024");
    // The shared trash of a disk, with the sticky bit.
    trashEntry("disk/.Trash/" + uid, "report.pdf", "work/report.pdf");
    std::filesystem::permissions(tree.Path("disk/.Trash"),
                                 std::filesystem::perms::all | std::filesystem::perms::sticky_bit);
    // Without the sticky bit, and through a link, a shared trash is not used.
    trashEntry("open/.Trash/" + uid, "taken.txt", "taken.txt");
    std::filesystem::permissions(tree.Path("open/.Trash"), std::filesystem::perms::all);
    trashEntry("elsewhere/" + uid, "linked.txt", "linked.txt");
    std::filesystem::permissions(tree.Path("elsewhere"),
                                 std::filesystem::perms::all | std::filesystem::perms::sticky_bit);
    tree.AddDir("linked");
    std::filesystem::create_directory_symlink(tree.Path("elsewhere"), tree.Path("linked/.Trash"));
    // Never looked at: a network mount, and the kernel's own file systems.
    trashEntry("net/.Trash-" + uid, "remote.txt", "remote.txt");
    trashEntry("kernel/.Trash-" + uid, "kernel.txt", "kernel.txt");
    // Another user's trash is not ours.
    trashEntry("usb/.Trash-" + std::to_string(getuid() + 1), "theirs.txt", "theirs.txt");

    // The stick bound a second time, as a bind mount shows it: its trash is shown once.
    std::filesystem::create_directory_symlink(tree.Path("usb"), tree.Path("again"));
    std::string table = "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n";
    int id = 40;
    for (const auto& [dir, type] :
         std::vector<std::pair<std::string, std::string>>{{"usb", "vfat"},
                                                          {"again", "vfat"},
                                                          {"disk", "ext4"},
                                                          {"open", "ext4"},
                                                          {"linked", "xfs"},
                                                          {"net", "nfs4"},
                                                          {"kernel", "sysfs"}}) {
        const std::string number = std::to_string(++id);
        table += number + " 22 8:" + number + " / " + tree.Path(dir) + " rw - " + type +
                 " /dev/sd" + number + " rw\n";
    }
    tree.AddFile("mountinfo", table);

    const Folder trash = open(CSIDL_BITBUCKET);
    EXPECT_EQ(names(trash), (Texts{"Album", "holiday photo.jpg", "report.pdf"}));
    EXPECT_EQ(IconNameOf(trash.root.get()), "user-trash-full");
    ComPtr<IShellFolder> album = Bind(desktop.get(), trash.items[0].get());
    ASSERT_TRUE(album);
    const Listing inside = Enumerate(album.get(), everything);
    EXPECT_EQ(Names(album.get(), inside.items), (Texts{"2024"}));
}

// A file system really mounted, as a stick would be: in a mount namespace of the test's own, the
// kernel's table (not a fixture) names it.
TEST_F(VirtualFoldersTest, TheTrashOfAMountedFileSystemIsShownFromTheKernelsTable) {
    if (!support::PrivateMountNamespaceAvailable())
        GTEST_SKIP() << support::NoPrivateMountNamespace;
    makeDesktopHome();
    tree.AddDir("stick");
    const std::string uid = std::to_string(getuid());
    const ChildOutcome outcome = RunInChild(
        [&] {
            if (!support::EnterPrivateMountNamespace() ||
                mount("stick", tree.Path("stick").c_str(), "tmpfs", 0, nullptr) != 0)
                return false;
            tree.AddFile("stick/.Trash-" + uid + "/files/photo.jpg", "");
            tree.AddFile("stick/.Trash-" + uid + "/info/photo.jpg.trashinfo",
                         "[Trash Info]\nPath=DCIM/holiday%20photo.jpg\n");
            xdg::SetSystemTables({tree.Path("printcap"), {}});
            const Folder trash = open(CSIDL_BITBUCKET);
            return names(trash) == Texts{"holiday photo.jpg", "old report.txt", "orphan.png"};
        },
        false);
    EXPECT_EQ(outcome, ChildOutcome::Passed);
}

TEST_F(VirtualFoldersTest, TrashItemsHoldTheEntryNotItsDate) {
    makeDesktopHome();
    const Folder before = open(CSIDL_BITBUCKET);
    tree.AddFile("home/.local/share/Trash/info/a b.txt.trashinfo",
                 "[Trash Info]\nPath=" + tree.Path("home") +
                     "/old%20report.txt\n"
                     "DeletionDate=2025-12-31T23:59:59\n");
    const Folder after = open(CSIDL_BITBUCKET);
    ASSERT_EQ(before.items.size(), after.items.size());
    for (std::size_t i = 0; i < before.items.size(); ++i)
        EXPECT_EQ(ListBytes(before.items[i].get()), ListBytes(after.items[i].get()));
}

TEST_F(VirtualFoldersTest, AnItemWhoseEntryHasGoneHasNoNameButKeepsItsPlace) {
    makeDesktopHome();
    const Folder trash = open(CSIDL_BITBUCKET);
    ASSERT_EQ(trash.items.size(), 2u);
    std::filesystem::remove(tree.Path("home/.local/share/Trash/files/orphan.png"));
    open(CSIDL_BITBUCKET); // the trash is read again
    EXPECT_EQ(nameOf(trash.items[1].get()), "<failed>");
    EXPECT_EQ(nameOf(trash.items[0].get()), "old report.txt");
    const HRESULT order = desktop->CompareIDs(0, trash.items[0].get(), trash.items[1].get());
    EXPECT_EQ(order, 0xFFFF); // "old report.txt" before the gone entry's key, "orphan.png"
    EXPECT_EQ(desktop->CompareIDs(0, trash.items[1].get(), trash.items[0].get()), 1);
    EXPECT_EQ(desktop->CompareIDs(0, trash.items[1].get(), trash.items[1].get()), 0);
}

TEST_F(VirtualFoldersTest, AFolderRefusesTheItemsOfAnother) {
    makeDesktopHome();
    tree.AddFile("printcap", "lp:lp=/dev/lp0:\n");
    const Folder printers = open(CSIDL_PRINTERS);
    const Folder trash = open(CSIDL_BITBUCKET);
    ASSERT_EQ(printers.items.size(), 1u);
    // The printer's own item, put below the trash.
    OwnedList foreign = JoinLists(trash.root.get(), printers.relative[0].get());
    EXPECT_EQ(nameOf(foreign.get()), "<failed>");
    EXPECT_FALSE(Bind(desktop.get(), foreign.get()));
    LPCITEMIDLIST relative = printers.relative[0].get();
    SFGAOF attributes = SFGAO_FOLDER;
    EXPECT_TRUE(FAILED(trash.folder->GetAttributesOf(1, &relative, &attributes)));
    EXPECT_TRUE(FAILED(trash.folder->CompareIDs(0, relative, relative)));
}

// The names a folder lists, read in this process; "<failed>" when it cannot be located or read.
std::string namesOfFolder(int csidl) {
    const Located root = Locate(csidl);
    if (FAILED(root.status))
        return "<failed>";
    ComPtr<IShellFolder> desktop = Desktop();
    ComPtr<IShellFolder> folder;
    if (FAILED(desktop->BindToObject(root.list.get(), nullptr, IID_IShellFolder, folder.putVoid())))
        return "<failed>";
    Listing listing = Enumerate(folder.get(), SHCONTF_FOLDERS | SHCONTF_NONFOLDERS);
    if (FAILED(listing.status))
        return "<failed>";
    std::vector<std::string> found = Names(folder.get(), listing.items);
    std::sort(found.begin(), found.end());
    std::string joined;
    for (const std::string& name : found)
        joined += name + ";";
    return joined;
}

TEST_F(VirtualFoldersTest, FilesTheUserCannotReadLeaveTheirFolderReadable) {
    const struct {
        const char* name;
        const char* unreadable;
        int csidl;
        const char* expected; // sorted, each followed by ";"
    } cases[] = {
        // An entry whose info cannot be read is still in the trash, under its own name.
        {"trash info", "home/.local/share/Trash/info/a b.txt.trashinfo", CSIDL_BITBUCKET,
         "a b.txt;orphan.png;"},
        {"bookmarks", "home/.config/gtk-3.0/bookmarks", CSIDL_FAVORITES, ""},
        {"recent files", "home/.local/share/recently-used.xbel", CSIDL_RECENT, ""},
    };
    makeDesktopHome();
    for (const auto& fault : cases) {
        SCOPED_TRACE(fault.name);
        ASSERT_EQ(chmod(tree.Path(fault.unreadable).c_str(), 0), 0);
        // Root reads every file; the fault only shows for another user.
        EXPECT_TRUE(RunUnprivileged([&] { return namesOfFolder(fault.csidl) == fault.expected; }));
        chmod(tree.Path(fault.unreadable).c_str(), 0644);
    }
}

TEST_F(VirtualFoldersTest, RecentShowsTheFilesThatStillExist) {
    makeDesktopHome();
    const Folder recent = open(CSIDL_RECENT);
    EXPECT_EQ(names(recent), (Texts{"Recent notes"}));
    EXPECT_EQ(paths(recent), (Texts{"C:\\home\\Dokumente\\recent.txt"}));
    EXPECT_EQ(icons(recent), (Texts{"text-plain"}));
    EXPECT_EQ(attributesOf(recent.items[0]), SFGAO_FILESYSTEM);
}

// A recent file whose name starts with a dot is hidden, as it is in its own folder: it has the
// attribute and is listed only where hidden items are asked for.
// A listing of an unchanged history reads it no more: the files it found are kept with the
// history's stamp. Another time or size is read again.
TEST_F(VirtualFoldersTest, AnUnchangedHistoryIsNotReadAgain) {
    makeDesktopHome();
    for (const char* name : {"home/one.txt", "home/two.txt", "home/three.txt"})
        tree.AddFile(name);
    const auto historyOf = [&](const char* name) { return History(Bookmark(tree.Path(name))); };
    const std::string history =
        tree.AddFile("home/.local/share/recently-used.xbel", historyOf("home/one.txt"));
    EXPECT_EQ(names(open(CSIDL_RECENT)), (Texts{"one.txt"}));
    // Same inode, size and time: taken for the same file, and its files for the ones found.
    tree.RewriteKeepingStamp("home/.local/share/recently-used.xbel", historyOf("home/two.txt"));
    std::filesystem::remove(tree.Path("home/one.txt"));
    EXPECT_EQ(names(open(CSIDL_RECENT)), (Texts{"one.txt"}));
    struct stat info {};
    ASSERT_EQ(stat(history.c_str(), &info), 0);
    const timespec later[2] = {info.st_atim, {info.st_mtim.tv_sec + 5, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, history.c_str(), later, 0), 0);
    EXPECT_EQ(names(open(CSIDL_RECENT)), (Texts{"two.txt"}));
    tree.AddFile("home/.local/share/recently-used.xbel", historyOf("home/three.txt"));
    EXPECT_EQ(names(open(CSIDL_RECENT)), (Texts{"three.txt"}));
}

// With more bookmarks than a listing shows, the missing files go first, then the oldest: the
// newest files that exist are shown, wherever the history holds them.
TEST_F(VirtualFoldersTest, RecentShowsTheNewestFilesThatExist) {
    makeDesktopHome();
    tree.AddFile("home/old.txt");
    tree.AddFile("home/new.txt");
    std::string bookmarks =
        Bookmark(tree.Path("home/new.txt"), " visited=\"2024-05-02T00:00:00Z\"");
    // As many missing files as a listing shows, all newer than the files that exist.
    for (std::size_t i = 0; i < 100000; ++i)
        bookmarks += Bookmark(tree.Path("home/gone" + std::to_string(i)),
                              " visited=\"2025-01-01T00:00:00Z\"");
    bookmarks += Bookmark(tree.Path("home/old.txt"), " visited=\"2024-05-01T00:00:00Z\"");
    tree.AddFile("home/.local/share/recently-used.xbel", History(bookmarks));
    EXPECT_EQ(names(open(CSIDL_RECENT)), (Texts{"new.txt", "old.txt"}));
}

TEST_F(VirtualFoldersTest, ARecentDotFileIsHidden) {
    makeDesktopHome();
    tree.AddFile("home/.profile");
    tree.AddFile("home/.local/share/recently-used.xbel",
                 History(Bookmark(tree.Path("home/Dokumente/recent.txt")) +
                         Bookmark(tree.Path("home/.profile"), {}, "Profile")));
    const Folder recent = open(CSIDL_RECENT);
    ASSERT_EQ(names(recent), (Texts{"Profile", "recent.txt"}));
    EXPECT_EQ(Attributes(desktop.get(), recent.items[0].get(), SFGAO_HIDDEN), SFGAO_HIDDEN);
    EXPECT_EQ(Attributes(desktop.get(), recent.items[1].get(), SFGAO_HIDDEN), 0u);
    EXPECT_EQ(names(open(CSIDL_RECENT, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS)),
              (Texts{"recent.txt"}));
}

TEST_F(VirtualFoldersTest, ARecentFolderComesFirstAndBindsToItsFolder) {
    makeDesktopHome();
    tree.AddFile("home/.local/share/recently-used.xbel",
                 History(Bookmark(tree.Path("home/Dokumente/recent.txt")) +
                         Bookmark(tree.Path("home/Dokumente/Projects"))));
    const Folder recent = open(CSIDL_RECENT);
    EXPECT_EQ(names(recent), (Texts{"Projects", "recent.txt"}));
    EXPECT_EQ(icons(recent), (Texts{"folder", "text-plain"}));
    EXPECT_EQ(attributesOf(recent.items[0]), SFGAO_FOLDER | SFGAO_HASSUBFOLDER | SFGAO_FILESYSTEM);
    ComPtr<IShellFolder> projects = Bind(desktop.get(), recent.items[0].get());
    ASSERT_TRUE(projects);
    Listing inside = Enumerate(projects.get(), SHCONTF_FOLDERS);
    ASSERT_EQ(inside.items.size(), 1u);
    OwnedList old = JoinLists(recent.items[0].get(), inside.items[0].get());
    EXPECT_EQ(PathOf(old.get()), "C:\\home\\Dokumente\\Projects\\old");
    EXPECT_EQ(nameOf(old.get()), "old");
}

TEST_F(VirtualFoldersTest, FavoritesBindToTheBookmarkedFolders) {
    makeDesktopHome();
    tree.AddDir("home/Plain");
    tree.AddFile("home/.config/gtk-3.0/bookmarks", "file://" + tree.Path("home/Music") +
                                                       " Tunes\n"
                                                       "file://" +
                                                       tree.Path("home/Gone") +
                                                       " Gone\n"
                                                       "file://" +
                                                       tree.Path("home/Plain") + "\n");
    const Folder favorites = open(CSIDL_FAVORITES);
    // The bookmark to a folder that is gone is left out.
    EXPECT_EQ(names(favorites), (Texts{"Plain", "Tunes"}));
    EXPECT_EQ(paths(favorites), (Texts{"C:\\home\\Plain", "C:\\home\\Music"}));
    EXPECT_EQ(icons(favorites), (Texts{"folder", "folder"}));
    EXPECT_EQ(icons(favorites, true), (Texts{"folder-open", "folder-open"}));
    EXPECT_EQ(attributesOf(favorites.items[0]), SFGAO_FOLDER | SFGAO_FILESYSTEM);
    EXPECT_EQ(attributesOf(favorites.items[1]),
              SFGAO_FOLDER | SFGAO_HASSUBFOLDER | SFGAO_FILESYSTEM);

    ComPtr<IShellFolder> music = Bind(desktop.get(), favorites.items[1].get());
    ASSERT_TRUE(music);
    Listing inside = Enumerate(music.get(), SHCONTF_FOLDERS);
    ASSERT_EQ(inside.items.size(), 1u);
    OwnedList rock = JoinLists(favorites.items[1].get(), inside.items[0].get());
    EXPECT_EQ(nameOf(rock.get()), "Rock");
    EXPECT_EQ(PathOf(rock.get()), "C:\\home\\Music\\Rock");
    EXPECT_EQ(IconNameOf(rock.get()), "folder");

    // Under no mapped drive a bookmark still binds, but has no path.
    const MappedDrive elsewhere('C', tree.Path("system"));
    EXPECT_EQ(PathOf(favorites.items[1].get()), "<none>");
}

TEST_F(VirtualFoldersTest, BookmarksToOtherMachinesAreShownAndBindWhereTheDesktopMountedThem) {
    for (const char* lang : {"de_DE.UTF-8", "C.UTF-8"}) {
        SCOPED_TRACE(lang);
        setVariable("LANG", lang);
        makeDesktopHome();
        tree.AddFile("home/.config/gtk-3.0/bookmarks", "sftp://ann@example.com/home/ann Server\n"
                                                       "smb://nas/public/Photos\n"
                                                       "dav://cloud.org/files Cloud\n"
                                                       "sftp://example.com:bad/x Broken\n");
        // Only the Photos share is mounted by the desktop's virtual file system.
        tree.AddDir("runtime/gvfs/smb-share:server=nas,share=public/Photos/2024");
        const Folder favorites = open(CSIDL_FAVORITES);
        EXPECT_EQ(names(favorites), (Texts{"Cloud", "Photos", "Server"}));
        EXPECT_EQ(icons(favorites), (Texts{"folder-remote", "folder-remote", "folder-remote"}));
        EXPECT_EQ(paths(favorites), (Texts{"<none>", "<none>", "<none>"}));
        for (const OwnedList& item : favorites.items)
            EXPECT_EQ(attributesOf(item), 0u);
        EXPECT_TRUE(open(CSIDL_FAVORITES, SHCONTF_FOLDERS).items.empty());
        // Binding the mounted one gives the mounted folder; the others fail cleanly.
        EXPECT_FALSE(Bind(desktop.get(), favorites.items[0].get()));
        EXPECT_FALSE(Bind(desktop.get(), favorites.items[2].get()));
        ComPtr<IShellFolder> photos = Bind(desktop.get(), favorites.items[1].get());
        ASSERT_TRUE(photos);
        const Listing inside = Enumerate(photos.get(), SHCONTF_FOLDERS);
        EXPECT_EQ(Names(photos.get(), inside.items), (Texts{"2024"}));
        std::filesystem::remove_all(tree.Path("runtime/gvfs"));
    }
}

TEST_F(VirtualFoldersTest, ABookmarkOnANetworkMountIsKeptWithoutLookingAtIt) {
    makeDesktopHome();
    writeMountInfo(tree.Path("net"));
    // Nothing exists at the mount point: a dead server looks the same from here.
    tree.AddFile("home/.config/gtk-3.0/bookmarks",
                 "file://" + tree.Path("net/projects") + " Team\n");
    const Folder favorites = open(CSIDL_FAVORITES);
    ASSERT_EQ(names(favorites), (Texts{"Team"}));
    EXPECT_EQ(attributesOf(favorites.items[0]),
              SFGAO_FOLDER | SFGAO_HASSUBFOLDER | SFGAO_FILESYSTEM);
}

TEST_F(VirtualFoldersTest, EverySpellingOfAPathOnANetworkMountIsKeptWithoutLookingAtIt) {
    struct Spelling {
        const char* name;
        std::string path;
        bool kept; // nothing exists there: only an entry seen to be on the mount is kept
    };
    makeDesktopHome();
    writeMountInfo(tree.Path("net"));
    std::filesystem::create_directory_symlink(tree.Path("net"), tree.Path("home/absolute"));
    std::filesystem::create_directory_symlink("../net", tree.Path("home/relative"));
    std::filesystem::create_directory_symlink(tree.Path("home/absolute"),
                                              tree.Path("home/chained"));
    std::filesystem::create_directory_symlink("loop", tree.Path("home/loop"));
    const Spelling spellings[] = {
        {"DoubledSlash", tree.Path("") + "//net/projects", true},
        {"DotComponent", tree.Path("home") + "/./../net/projects", true},
        {"UpFromAFolder", tree.Path("home/Music") + "/../../net/projects", true},
        {"AbsoluteLink", tree.Path("home/absolute/projects"), true},
        {"RelativeLink", tree.Path("home/relative/projects"), true},
        {"LinkToALink", tree.Path("home/chained/projects"), true},
        // Spelt on the text, ".." never reaches the mount.
        {"ThroughTheMount", tree.Path("net") + "/../home/gone", false},
        {"NextToTheMount", tree.Path("home") + "/../network/projects", false},
        {"LinkLoop", tree.Path("home/loop/projects"), false},
    };
    for (const Spelling& spelling : spellings) {
        SCOPED_TRACE(spelling.name);
        tree.AddFile("home/.config/gtk-3.0/bookmarks", "file://" + spelling.path + " Team\n");
        tree.AddFile("home/.local/share/recently-used.xbel",
                     "<xbel version=\"1.0\"><bookmark href=\"file://" + spelling.path +
                         "\"><title>Plan</title></bookmark></xbel>\n");
        EXPECT_EQ(names(open(CSIDL_FAVORITES)), spelling.kept ? Texts{"Team"} : Texts{});
        EXPECT_EQ(names(open(CSIDL_RECENT)), spelling.kept ? Texts{"Plan"} : Texts{});
    }
}

TEST_F(VirtualFoldersTest, LongLabelsAreCutAtACharacterBoundary) {
    makeDesktopHome();
    std::string label;
    for (int i = 0; i < 200; ++i)
        label += "\xC3\xA9"; // two bytes each, so byte 259 falls inside one
    tree.AddFile("home/.config/gtk-3.0/bookmarks",
                 "file://" + tree.Path("home/Music") + " " + label + "\n");
    const Folder favorites = open(CSIDL_FAVORITES);
    ASSERT_EQ(favorites.items.size(), 1u);
    const std::string name = nameOf(favorites.items[0].get());
    EXPECT_EQ(name.size(), 258u);
    EXPECT_EQ(name, label.substr(0, 258));
}

TEST_F(VirtualFoldersTest, ControlPanelShowsTheSettingsPanelsByName) {
    makeDesktopHome();
    const std::string entry = "[Desktop Entry]\nType=Application\nExec=x\n";
    // The user's own file wins over the system's of the same ID.
    tree.AddFile("system/applications/display.desktop",
                 entry + "Name=Old Display\nCategories=Settings;\n");
    tree.AddFile(
        "system/applications/sound.desktop",
        entry + "Name=Sound\nName[de]=Klang\nIcon=/opt/sound/icon.png\nCategories=Settings;\n");
    tree.AddFile("system/applications/hidden.desktop",
                 entry + "Name=Hidden\nHidden=true\nCategories=Settings;\n");
    tree.AddFile("system/applications/nodisplay.desktop",
                 entry + "Name=Invisible\nNoDisplay=true\nCategories=Settings;\n");
    tree.AddFile("system/applications/editor.desktop",
                 entry + "Name=Editor\nCategories=Utility;\n");
    // Its group header never ends: it is no desktop entry at all.
    tree.AddFile("system/applications/broken.desktop",
                 "[Desktop Entry\nType=Application\nName=Broken\nExec=x\nCategories=Settings;\n");
    tree.AddFile("home/.local/share/applications/deleted.desktop",
                 "[Desktop Entry]\nHidden=true\n");
    tree.AddFile("system/applications/deleted.desktop",
                 entry + "Name=Deleted\nCategories=Settings;\n");

    const Folder panels = open(CSIDL_CONTROLS);
    EXPECT_EQ(names(panels), (Texts{"Display", "Sound"}));
    // An icon given as a file is no theme name.
    EXPECT_EQ(icons(panels), (Texts{"video-display", "preferences-system"}));
    EXPECT_EQ(paths(panels), (Texts{"<none>", "<none>"}));
    for (const OwnedList& panel : panels.items)
        EXPECT_EQ(attributesOf(panel), 0u);
    EXPECT_EQ(IconNameOf(panels.root.get()), "preferences-system");

    setVariable("LANG", "de_DE.UTF-8");
    EXPECT_EQ(names(open(CSIDL_CONTROLS)), (Texts{"Display", "Klang"}));
}

TEST_F(VirtualFoldersTest, StartMenuHoldsAFolderPerMainCategory) {
    makeDesktopHome();
    const std::string entry = "[Desktop Entry]\nType=Application\nExec=x\n";
    tree.AddFile("system/applications/editor.desktop",
                 entry +
                     "Name=Editor\nIcon=accessories-text-editor\nCategories=Utility;TextEditor;\n");
    tree.AddFile("system/applications/vendor/calc.desktop",
                 entry + "Name=Calculator\nCategories=Utility;\n");
    tree.AddFile("system/applications/nowhere.desktop",
                 entry + "Name=Nowhere\nCategories=Custom;\n");

    const Folder menu = open(CSIDL_STARTMENU);
    EXPECT_EQ(names(menu), (Texts{"Accessories", "Settings"}));
    EXPECT_EQ(icons(menu), (Texts{"applications-utilities", "preferences-desktop"}));
    EXPECT_EQ(attributesOf(menu.items[0]), SFGAO_FOLDER | SFGAO_HASSUBFOLDER);
    EXPECT_EQ(IconNameOf(menu.root.get()), "applications-other");

    ComPtr<IShellFolder> accessories = Bind(desktop.get(), menu.items[0].get());
    ASSERT_TRUE(accessories);
    Listing listing = Enumerate(accessories.get(), everything);
    std::vector<std::string> found;
    std::vector<std::string> foundIcons;
    for (const OwnedList& item : listing.items) {
        OwnedList absolute = JoinLists(menu.items[0].get(), item.get());
        found.push_back(nameOf(absolute.get()));
        foundIcons.push_back(IconNameOf(absolute.get()));
        EXPECT_EQ(PathOf(absolute.get()), "<none>");
    }
    EXPECT_EQ(found, (Texts{"Editor", "Calculator"}));
    EXPECT_EQ(foundIcons, (Texts{"accessories-text-editor", "application-x-executable"}));
}

TEST_F(VirtualFoldersTest, PrintersShowTheQueuesOfThePrintcap) {
    const Folder none = open(CSIDL_PRINTERS);
    EXPECT_TRUE(none.items.empty());

    tree.AddFile("printcap", "# local queues\n"
                             "lp|Default printer:lp=/dev/lp0:\\\n"
                             "  :sd=/var/spool/lpd/lp:\n"
                             "laser|Office laser:rm=printhost:\n");
    const Folder printers = open(CSIDL_PRINTERS);
    EXPECT_EQ(names(printers), (Texts{"laser", "lp"}));
    EXPECT_EQ(icons(printers), (Texts{"printer", "printer"}));
    EXPECT_EQ(paths(printers), (Texts{"<none>", "<none>"}));
    EXPECT_EQ(IconNameOf(printers.root.get()), "printer");
}

TEST_F(VirtualFoldersTest, NetworkShowsNetworkMountsWithoutTouchingThem) {
    writeMountInfo(tree.Path("net/share"));
    const Folder network = open(CSIDL_NETWORK);
    // The local root file system is no network mount; the share's mount point is not there,
    // which a dead server would look like, and it is listed all the same.
    EXPECT_EQ(names(network), (Texts{"share (server:/export)"}));
    EXPECT_EQ(paths(network), (Texts{"C:\\net\\share"}));
    EXPECT_EQ(icons(network), (Texts{"folder-remote"}));
    EXPECT_EQ(attributesOf(network.items[0]), SFGAO_FOLDER | SFGAO_HASSUBFOLDER | SFGAO_FILESYSTEM);
    EXPECT_EQ(IconNameOf(network.root.get()), "network-workgroup");

    // It binds to the mount point's folder.
    tree.AddDir("net/share/reports");
    ComPtr<IShellFolder> share = Bind(desktop.get(), network.items[0].get());
    ASSERT_TRUE(share);
    Listing inside = Enumerate(share.get(), SHCONTF_FOLDERS);
    EXPECT_EQ(Names(share.get(), inside.items), (Texts{"reports"}));
}

// Items without a path are parsed by their parse names: from the desktop to the whole list, in
// their folder to the item.
TEST_F(VirtualFoldersTest, EveryVirtualItemParsesBackFromItsParseName) {
    makeDesktopHome();
    tree.AddFile("system/applications/editor.desktop",
                 "[Desktop Entry]\nType=Application\nExec=x\nName=Editor\nCategories=Utility;\n");
    tree.AddFile("printcap", "lp|Default printer:lp=/dev/lp0:\n");
    // A trashed folder, a stick's trash, and bookmarks to other machines, one of them mounted.
    tree.AddDir("home/.local/share/Trash/files/Holiday/Beach");
    tree.AddFile("usb/.Trash-" + std::to_string(getuid()) + "/files/photo.jpg");
    tree.AddFile("mountinfo", "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
                              "41 22 0:41 / " +
                                  tree.Path("net/share") +
                                  " rw - nfs4 server:/export rw,vers=4.2\n"
                                  "42 22 8:17 / " +
                                  tree.Path("usb") + " rw - vfat /dev/sdb1 rw\n");
    tree.AddFile("home/.config/gtk-3.0/bookmarks", "file://" + tree.Path("home/Music") +
                                                       " Tunes\n"
                                                       "sftp://ann@example.com/home/ann Server\n"
                                                       "smb://nas/public/Photos\n");
    tree.AddDir("runtime/gvfs/smb-share:server=nas,share=public/Photos/2024");
    int checked = 0;
    std::function<void(LPCITEMIDLIST, IShellFolder*)> walk = [&](LPCITEMIDLIST absolute,
                                                                 IShellFolder* folder) {
        // The mount point of the network share is not there, as with a dead server.
        Listing listing = Enumerate(folder, everything);
        for (const OwnedList& item : listing.items) {
            OwnedList child = JoinLists(absolute, item.get());
            const std::string name = DisplayName(desktop.get(), child.get(), SHGDN_FORPARSING);
            SCOPED_TRACE(name);
            if (!name.starts_with("::{"))
                continue; // a file-system item, named by its path
            ExpectParsesBack(folder, item.get(), child.get());
            ++checked;
            if (Attributes(folder, item.get(), SFGAO_FOLDER) != 0)
                if (ComPtr<IShellFolder> sub = Bind(folder, item.get()))
                    walk(child.get(), sub.get());
        }
    };
    for (int csidl : {CSIDL_BITBUCKET, CSIDL_RECENT, CSIDL_FAVORITES, CSIDL_CONTROLS,
                      CSIDL_STARTMENU, CSIDL_PRINTERS, CSIDL_NETWORK}) {
        SCOPED_TRACE(csidl);
        const Folder opened = open(csidl);
        ASSERT_TRUE(opened.folder);
        Parsed root =
            Parse(desktop.get(), DisplayName(desktop.get(), opened.root.get(), SHGDN_FORPARSING));
        ASSERT_EQ(root.status, S_OK);
        EXPECT_EQ(ListBytes(root.list.get()), ListBytes(opened.root.get()));
        walk(opened.root.get(), opened.folder.get());
    }
    // Four trashed entries, a recent file, three bookmarks, a panel, two categories with an
    // application each, a queue and a mount.
    EXPECT_EQ(checked, 4 + 1 + 3 + 1 + 2 + 2 + 1 + 1);
    // A parse name of an item that is not there, or of no item, names nothing ("::{}" alone is
    // the desktop's own).
    for (const char* text : {"::{42}\\::{82}", "::{42}\\::{8261}", "::{99}", "::{4}",
                             "::{42}\\::{}", "::{42", "::{4G}", "::{42}\\"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(FAILED(Parse(desktop.get(), text).status));
    }
}

TEST_F(VirtualFoldersTest, RecentAndFavoritesPathsAreSpeltOneWay) {
    makeDesktopHome();
    const std::string spellings[] = {
        tree.Path("home") + "/Music/../Dokumente/recent.txt",
        tree.Path("home") + "//Dokumente///recent.txt",
        tree.Path("home") + "/./Dokumente/./recent.txt",
        tree.Path("home/Dokumente/recent.txt"),
    };
    std::string history = "<xbel version=\"1.0\">";
    std::string bookmarks;
    for (const std::string& path : spellings) {
        history += "<bookmark href=\"file://" + path + "\"/>";
        bookmarks += "file://" + path.substr(0, path.rfind('/')) + "\n";
    }
    tree.AddFile("home/.local/share/recently-used.xbel", history + "</xbel>");
    tree.AddFile("home/.config/gtk-3.0/bookmarks", bookmarks);
    const Folder recent = open(CSIDL_RECENT);
    EXPECT_EQ(names(recent), (Texts{"recent.txt"}));
    EXPECT_EQ(paths(recent), (Texts{"C:\\home\\Dokumente\\recent.txt"}));
    const Folder favorites = open(CSIDL_FAVORITES);
    EXPECT_EQ(names(favorites), (Texts{"Dokumente"}));
    EXPECT_EQ(paths(favorites), (Texts{"C:\\home\\Dokumente"}));
}

TEST_F(VirtualFoldersTest, ARecentFolderOnANetworkMountIsAFolderByItsType) {
    makeDesktopHome();
    writeMountInfo(tree.Path("net"));
    // Nothing exists on the mount: a dead server looks the same from here.
    const auto bookmark = [&](const std::string& name, const char* type) {
        return "<bookmark href=\"file://" + tree.Path("net/" + name) +
               "\"><info><metadata owner=\"http://freedesktop.org\"><mime:mime-type type=\"" +
               type + "\"/></metadata></info></bookmark>";
    };
    tree.AddFile("home/.local/share/recently-used.xbel",
                 "<xbel version=\"1.0\" "
                 "xmlns:mime=\"http://www.freedesktop.org/standards/shared-mime-info\">" +
                     bookmark("projects", "inode/directory") + bookmark("notes.txt", "text/plain") +
                     "</xbel>");
    const Folder recent = open(CSIDL_RECENT);
    EXPECT_EQ(names(recent), (Texts{"projects", "notes.txt"}));
    EXPECT_EQ(icons(recent), (Texts{"folder", "text-plain"}));
    EXPECT_EQ(attributesOf(recent.items[0]), SFGAO_FOLDER | SFGAO_HASSUBFOLDER | SFGAO_FILESYSTEM);
    EXPECT_EQ(attributesOf(recent.items[1]), SFGAO_FILESYSTEM);
    EXPECT_EQ(paths(recent), (Texts{"C:\\net\\projects", "C:\\net\\notes.txt"}));
}

} // namespace

} // namespace shelltree
