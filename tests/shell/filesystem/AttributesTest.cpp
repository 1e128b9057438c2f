#include "support/ChildProcess.h"
#include "support/OnFixtureDrive.h"

#include "shell/filesystem/HostProbes.h"
#include "shell/xdg/SystemTables.h"

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <poll.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace shelltree {

namespace {

using namespace support;

class AttributesTest : public OnFixtureDrive {
protected:
    void SetUp() override {
        tree.AddDir("empty");
        tree.AddDir("files_only");
        tree.AddFile("files_only/a.txt");
        tree.AddDir("with_sub");
        tree.AddDir("with_sub/sub");
        tree.AddDir("with_hidden_sub");
        tree.AddDir("with_hidden_sub/.sub");
        tree.AddDir("with_link_only");
        tree.AddLink("../with_sub", "with_link_only/link");
        tree.AddLink("with_sub", "link_dir");
        tree.AddLink("nowhere", "dangling");
        tree.AddFile("file.txt");
        tree.AddFile(".hidden.txt");
        drive = Parse(desktop.get(), "C:\\").list;
    }

    // The attributes of a child of C:\, asked of a folder fresh from binding (with or without a
    // listing before the question).
    SFGAOF attributesOf(const std::string& name, SFGAOF asked, bool listFirst) {
        ComPtr<IShellFolder> folder = Bind(desktop.get(), drive.get());
        if (listFirst)
            Enumerate(folder.get(), SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN);
        Parsed item = Parse(folder.get(), name);
        EXPECT_EQ(item.status, S_OK) << name;
        return item.list ? Attributes(folder.get(), item.list.get(), asked) : 0;
    }

    OwnedList drive;
};

// A link to a folder counts where reading the folder costs no round trip.
TEST_F(AttributesTest, HasSubfolderExactlyWhenTheFolderHoldsADirectory) {
    const bool linksCount = shell::FileSystemKindOf(tree.Root()) == shell::FileSystemKind::InMemory;
    const struct {
        const char* name;
        bool hasSubfolder;
    } cases[] = {
        {"empty", false},          {"files_only", false},          {"with_sub", true},
        {"with_hidden_sub", true}, {"with_link_only", linksCount}, {"link_dir", true},
        {"file.txt", false},
    };
    for (bool listFirst : {true, false})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (listFirst ? " after a listing" : " unlisted"));
            EXPECT_EQ(attributesOf(c.name, SFGAO_HASSUBFOLDER, listFirst),
                      c.hasSubfolder ? SFGAO_HASSUBFOLDER : 0);
        }
}

TEST_F(AttributesTest, DescribesEachKindOfEntry) {
    const SFGAOF asked = SFGAO_FOLDER | SFGAO_FILESYSTEM | SFGAO_FILESYSANCESTOR | SFGAO_HIDDEN |
                         SFGAO_LINK | SFGAO_STREAM;
    const SFGAOF folder = SFGAO_FOLDER | SFGAO_FILESYSTEM | SFGAO_FILESYSANCESTOR;
    const SFGAOF file = SFGAO_FILESYSTEM | SFGAO_STREAM;
    const struct {
        const char* name;
        SFGAOF attributes;
    } cases[] = {
        {"empty", folder},
        {"file.txt", file},
        {".hidden.txt", file | SFGAO_HIDDEN},
        {"link_dir", folder | SFGAO_LINK},
        {"dangling", file | SFGAO_LINK},
    };
    for (bool listFirst : {true, false})
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(attributesOf(c.name, asked, listFirst), c.attributes);
            EXPECT_EQ(attributesOf(c.name, SFGAO_FOLDER, listFirst), c.attributes & SFGAO_FOLDER);
        }
}

TEST_F(AttributesTest, AndsTheAttributesOfSeveralItemsAndRefusesForeignOnes) {
    ComPtr<IShellFolder> folder = Bind(desktop.get(), drive.get());
    Parsed dir = Parse(folder.get(), "with_sub");
    Parsed file = Parse(folder.get(), "file.txt");
    Parsed deep = Parse(folder.get(), "with_sub\\sub");
    LPCITEMIDLIST items[] = {dir.list.get(), file.list.get()};
    SFGAOF attributes = SFGAO_FOLDER | SFGAO_FILESYSTEM | SFGAO_STREAM;
    ASSERT_EQ(folder->GetAttributesOf(2, items, &attributes), S_OK);
    EXPECT_EQ(attributes, SFGAO_FILESYSTEM);

    // A relative list of two items is answered by the folder it lies in.
    EXPECT_EQ(Attributes(folder.get(), deep.list.get(), SFGAO_FOLDER | SFGAO_HASSUBFOLDER),
              SFGAO_FOLDER);

    // The drive item belongs to Computer, not to the drive's own folder.
    LPCITEMIDLIST foreign[] = {drive.get()};
    attributes = SFGAO_FOLDER;
    EXPECT_TRUE(FAILED(folder->GetAttributesOf(1, foreign, &attributes)));
    EXPECT_EQ(attributes, SFGAO_FOLDER);
    EXPECT_TRUE(FAILED(folder->GetAttributesOf(1, nullptr, &attributes)));
}

TEST_F(AttributesTest, DesktopAnswersForComputerDrivesAndDeepLists) {
    Parsed deep = Parse(desktop.get(), "C:\\with_sub");
    // Asked for more than a folder has, so that an answer that echoes the mask shows.
    const SFGAOF asked = SFGAO_FOLDER | SFGAO_HASSUBFOLDER | SFGAO_FILESYSTEM | SFGAO_STREAM;
    const SFGAOF folderWithSubfolders = SFGAO_FOLDER | SFGAO_HASSUBFOLDER | SFGAO_FILESYSTEM;
    EXPECT_EQ(Attributes(desktop.get(), drive.get(), asked), folderWithSubfolders);
    EXPECT_EQ(Attributes(desktop.get(), deep.list.get(), asked), folderWithSubfolders);
    // A drive over a directory of files alone has no subfolders.
    {
        const MappedDrive driveE('E', tree.Path("files_only"));
        Parsed emptyDrive = Parse(desktop.get(), "E:\\");
        EXPECT_EQ(emptyDrive.status, S_OK);
        EXPECT_EQ(Attributes(desktop.get(), emptyDrive.list.get(), asked),
                  SFGAO_FOLDER | SFGAO_FILESYSTEM);
    }
    const Located computer = Locate(CSIDL_DRIVES);
    ASSERT_EQ(computer.status, S_OK);
    EXPECT_EQ(Attributes(desktop.get(), computer.list.get(),
                         SFGAO_FOLDER | SFGAO_HASSUBFOLDER | SFGAO_STREAM),
              SFGAO_FOLDER | SFGAO_HASSUBFOLDER);
}

// An entry with a network file system mounted on it is answered from the mount table, however the
// listed folder's path is spelt: the table holds only the kernel's spelling.
TEST_F(AttributesTest, AnEntryWithANetworkMountIsNotLookedAtHoweverItsFolderIsReached) {
    tree.AddDir("real");
    tree.AddDir("real/share"); // empty: only the mount table says it may hold folders
    tree.AddLink("real", "linked");
    char canonical[PATH_MAX];
    ASSERT_NE(realpath(tree.Path("real/share").c_str(), canonical), nullptr);
    const std::string table =
        tree.AddFile("mountinfo", "22 1 8:1 / / rw - ext4 /dev/sda1 rw\n"
                                  "40 22 0:50 / " +
                                      std::string(canonical) + " rw - nfs4 server:/export rw\n");
    xdg::SetSystemTables({.mountInfo = table});
    for (const char* dir : {"real", "linked"}) {
        SCOPED_TRACE(dir);
        ComPtr<IShellFolder> folder =
            Bind(desktop.get(), Parse(desktop.get(), std::string("C:\\") + dir).list.get());
        ASSERT_TRUE(folder);
        Enumerate(folder.get(), SHCONTF_FOLDERS);
        Parsed share = Parse(folder.get(), "share");
        ASSERT_EQ(share.status, S_OK);
        EXPECT_EQ(Attributes(folder.get(), share.list.get(), SFGAO_HASSUBFOLDER),
                  SFGAO_HASSUBFOLDER);
    }
    xdg::SetSystemTables({});
}

// A listing asks the mount table kept from the last read: a rewrite that leaves the file's
// identity, size and time as they were goes unseen, and one that changes its time is seen.
TEST_F(AttributesTest, AListingReadsTheMountTableAgainOnlyWhenItChanged) {
    tree.AddDir("real");
    tree.AddDir("real/share"); // empty: only the mount table says it may hold folders
    char canonical[PATH_MAX];
    ASSERT_NE(realpath(tree.Path("real").c_str(), canonical), nullptr);
    auto tableMounting = [&](const char* mountedName) {
        return "40 22 0:50 / " + std::string(canonical) + "/" + mountedName +
               " rw - nfs4 server:/export rw\n";
    };
    auto shareHasSubfolder = [&] {
        ComPtr<IShellFolder> folder =
            Bind(desktop.get(), Parse(desktop.get(), "C:\\real").list.get());
        EXPECT_TRUE(folder);
        if (!folder)
            return false;
        Enumerate(folder.get(), SHCONTF_FOLDERS);
        return Attributes(folder.get(), Parse(folder.get(), "share").list.get(),
                          SFGAO_HASSUBFOLDER) == SFGAO_HASSUBFOLDER;
    };
    const std::string table = tree.AddFile("mountinfo", tableMounting("share"));
    xdg::SetSystemTables({.mountInfo = table});
    EXPECT_TRUE(shareHasSubfolder());
    tree.RewriteKeepingStamp("mountinfo", tableMounting("shore")); // the same size and file
    struct stat before;
    ASSERT_EQ(stat(table.c_str(), &before), 0);
    EXPECT_TRUE(shareHasSubfolder()) << "the table was read again though nothing told it changed";
    const timespec later[2] = {before.st_atim, {before.st_mtim.tv_sec + 1, before.st_mtim.tv_nsec}};
    ASSERT_EQ(utimensat(AT_FDCWD, table.c_str(), later, 0), 0);
    EXPECT_FALSE(shareHasSubfolder()) << "the changed table was not read";
    xdg::SetSystemTables({});
}

// A FUSE file system of the tests' own (SlowFuse.cpp) served by a child process, mounted for the
// life of this object in the caller's mount namespace, which must be private.
class SlowFuseServer {
public:
    SlowFuseServer() = default;
    SlowFuseServer(const SlowFuseServer&) = delete;
    SlowFuseServer& operator=(const SlowFuseServer&) = delete;
    ~SlowFuseServer() {
        if (server_ <= 0)
            return;
        ::kill(server_, SIGKILL);
        ::waitpid(server_, nullptr, 0);
        ::umount2(point_.c_str(), MNT_DETACH);
    }

    // Mounts it on point, each request noted in log and answered after delay seconds; false when
    // it is not serving within a few seconds.
    bool Start(const std::string& point, const std::string& log, unsigned delay) {
        point_ = point;
        int ready[2];
        if (::pipe(ready) != 0)
            return false;
        server_ = ::fork();
        if (server_ == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL); // it goes with the check that started it
            ::dup2(ready[1], STDOUT_FILENO);
            ::close(ready[0]);
            ::close(ready[1]);
            const std::string seconds = std::to_string(delay);
            ::execl(SLOW_FUSE, SLOW_FUSE, point.c_str(), log.c_str(), seconds.c_str(), nullptr);
            ::_exit(127);
        }
        ::close(ready[1]);
        pollfd answer{ready[0], POLLIN, 0};
        char said[6] = {};
        const bool started = server_ > 0 && ::poll(&answer, 1, 5000) == 1 &&
                             ::read(ready[0], said, 5) == 5 && std::string_view(said) == "ready";
        ::close(ready[0]);
        return started;
    }

private:
    std::string point_;
    pid_t server_ = -1;
};

// A folder beside the mount point of a FUSE file system whose every answer takes long, of a type
// that no table of remote file systems holds. The checks run in a child process in a mount
// namespace of its own, with the kernel's own table of it.
class SlowMountTest : public OnFixtureDrive {
protected:
    void SetUp() override {
        if (std::string_view(SLOW_FUSE).empty())
            GTEST_SKIP() << "built without libfuse3: no FUSE file system to mount";
        if (::access("/dev/fuse", R_OK | W_OK) != 0)
            GTEST_SKIP() << "no /dev/fuse here";
        tree.AddDir("parent/local/sub");
        tree.AddDir("parent/slow");
        if (withSlowMount(0, [] { return true; }) != support::ChildOutcome::Passed)
            GTEST_SKIP() << "mounting a FUSE file system is not permitted here (no private mount "
                            "namespace, or no right to mount)";
    }

    // Runs check with the file system mounted on parent/slow, each request answered after delay
    // seconds; a check still running after 10 s has timed out.
    support::ChildOutcome withSlowMount(unsigned delay, const std::function<bool()>& check) {
        return support::RunInChild(
            [&] {
                SlowFuseServer server;
                if (!support::EnterPrivateMountNamespace() ||
                    !server.Start(tree.Path("parent/slow"), tree.Path("requests"), delay))
                    return false;
                xdg::SetSystemTables({.mountInfo = "/proc/self/mountinfo"});
                return check();
            },
            false, 10);
    }
    // The requests the file system has had since the last call, one line each.
    std::string requestsSince() {
        std::ifstream log(tree.Path("requests"));
        std::string all((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
        std::string since = all.substr(std::min(all.size(), seen_));
        seen_ = all.size();
        return since;
    }

private:
    std::size_t seen_ = 0;
};

// Listing the folder, as the tree does, asks the mount nothing: the mount table says what it is.
TEST_F(SlowMountTest, AListingBesideItAsksItNothing) {
    requestsSince();
    const support::ChildOutcome outcome = withSlowMount(15, [&] {
        const OwnedList parentList = Parse(desktop.get(), "C:\\parent").list;
        ComPtr<IShellFolder> parent = Bind(desktop.get(), parentList.get());
        const Listing listing = Enumerate(parent.get(), SHCONTF_FOLDERS | SHCONTF_NONFOLDERS);
        bool slowHasButton = false;
        for (const OwnedList& item : listing.items) {
            // What the tree asks of each child it adds: its name, attributes and icon.
            const std::string name = DisplayName(parent.get(), item.get());
            const SFGAOF attributes =
                Attributes(parent.get(), item.get(), SFGAO_FOLDER | SFGAO_HASSUBFOLDER);
            const OwnedList absolute = JoinLists(parentList.get(), item.get());
            SHFILEINFOA info{};
            SHGetFileInfoA(reinterpret_cast<LPCSTR>(absolute.get()), 0, &info, sizeof info,
                           SHGFI_PIDL | SHGFI_SYSICONINDEX);
            if (name == "slow")
                slowHasButton = attributes == (SFGAO_FOLDER | SFGAO_HASSUBFOLDER);
        }
        return listing.status == S_OK && listing.items.size() == 2 && slowHasButton;
    });
    EXPECT_EQ(outcome, support::ChildOutcome::Passed);
    EXPECT_EQ(requestsSince(), "");
}

// Inside it, entries listed without a type are not asked one by one what they are: each is a
// folder that may have subfolders.
TEST_F(SlowMountTest, ItsOwnEntriesOfUnknownTypeAreNotAskedWhatTheyAre) {
    requestsSince();
    const support::ChildOutcome outcome = withSlowMount(0, [&] {
        ComPtr<IShellFolder> slow =
            Bind(desktop.get(), Parse(desktop.get(), "C:\\parent\\slow").list.get());
        const Listing listing = Enumerate(slow.get(), SHCONTF_FOLDERS | SHCONTF_NONFOLDERS);
        if (listing.status != S_OK || listing.items.size() != 2)
            return false;
        for (const OwnedList& item : listing.items)
            if (Attributes(slow.get(), item.get(), SFGAO_FOLDER | SFGAO_HASSUBFOLDER) !=
                (SFGAO_FOLDER | SFGAO_HASSUBFOLDER))
                return false;
        return true;
    });
    EXPECT_EQ(outcome, support::ChildOutcome::Passed);
    const std::string requests = requestsSince();
    EXPECT_EQ(requests.find("/inside"), std::string::npos) << requests;
    EXPECT_EQ(requests.find("/file"), std::string::npos) << requests;
}

TEST(LinkCount, TellsWhatItCan) {
    EXPECT_EQ(shell::SubdirectoriesFromLinkCount(3), shell::LinkCountAnswer::Yes);
    EXPECT_EQ(shell::SubdirectoriesFromLinkCount(2), shell::LinkCountAnswer::No);
    EXPECT_EQ(shell::SubdirectoriesFromLinkCount(1), shell::LinkCountAnswer::Unknown);
    EXPECT_EQ(shell::SubdirectoriesFromLinkCount(0), shell::LinkCountAnswer::Unknown);
}

// The scan serves file systems that keep no link count, and in-memory ones, where it follows links.
TEST(SubdirectoryScan, FindsRealDirectoriesAndLinksToThemWhereAsked) {
    FixtureTree tree;
    tree.AddDir("none");
    tree.AddFile("none/file");
    tree.AddFifo("none/fifo");
    tree.AddLink("file", "none/to file");
    tree.AddLink("missing", "none/dangling");
    tree.AddLink("loop", "none/loop");
    tree.AddDir("linked");
    tree.AddLink("..", "linked/up");
    tree.AddDir("hidden");
    tree.AddDir("hidden/.x");
    const struct {
        const char* dir;
        bool withoutLinks;
        bool withLinks;
    } cases[] = {
        {"none", false, false},
        {"linked", false, true},
        {"hidden", true, true},
        {"", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dir);
        EXPECT_EQ(shell::ScanForSubdirectory(tree.Path(c.dir), false), c.withoutLinks);
        EXPECT_EQ(shell::ScanForSubdirectory(tree.Path(c.dir), true), c.withLinks);
    }
    EXPECT_NE(shell::FileSystemKindOf(tree.Root()), shell::FileSystemKind::Remote);
}

// SFGAO_HASSUBFOLDER against what listing each folder shows: every folder it lists where reading
// costs no round trip, only real directories on a disk (whose link count answers).
class SubfolderAnswerTest : public OnFixtureDrive {
protected:
    void checkFoldersIn(IShellFolder* folder, const std::string& hostDir, int depth) {
        Listing listing = Enumerate(folder, SHCONTF_FOLDERS | SHCONTF_INCLUDEHIDDEN);
        ASSERT_EQ(listing.status, S_OK) << hostDir;
        for (const OwnedList& item : listing.items) {
            const std::string host = hostDir + "/" + DisplayName(folder, item.get());
            SCOPED_TRACE(host);
            ComPtr<IShellFolder> sub = Bind(folder, item.get());
            ASSERT_TRUE(sub);
            const Listing inside = Enumerate(sub.get(), SHCONTF_FOLDERS | SHCONTF_INCLUDEHIDDEN);
            bool expected = true; // a folder that cannot be read might have some
            if (SUCCEEDED(inside.status))
                expected = shell::FileSystemKindOf(host) == shell::FileSystemKind::InMemory
                               ? !inside.items.empty()
                               : std::any_of(inside.items.begin(), inside.items.end(),
                                             [&](const OwnedList& child) {
                                                 return Attributes(sub.get(), child.get(),
                                                                   SFGAO_LINK) == 0;
                                             });
            EXPECT_EQ(Attributes(folder, item.get(), SFGAO_HASSUBFOLDER) != 0, expected);
            if (depth > 0 && Attributes(folder, item.get(), SFGAO_LINK) == 0)
                checkFoldersIn(sub.get(), host, depth - 1);
        }
    }
    // The folders in a host directory, reached through C: as the host's root.
    void checkFoldersOfHostDir(const std::string& hostDir) {
        const MappedDrive hostRoot('C', "/");
        Parsed parsed = Parse(desktop.get(), hostDir);
        ASSERT_EQ(parsed.status, S_OK);
        ComPtr<IShellFolder> folder = Bind(desktop.get(), parsed.list.get());
        ASSERT_TRUE(folder);
        checkFoldersIn(folder.get(), hostDir, 0);
    }
};

TEST_F(SubfolderAnswerTest, AgreesWithTheListingOnDiskAndInMemory) {
    std::vector<std::unique_ptr<FixtureTree>> trees;
    trees.push_back(std::make_unique<FixtureTree>());
    if (shell::FileSystemKindOf("/dev/shm") == shell::FileSystemKind::InMemory)
        trees.push_back(std::make_unique<FixtureTree>("/dev/shm"));
    for (const auto& fixture : trees) {
        SCOPED_TRACE(fixture->Root());
        for (const char* dir : {"top", "top/real", "top/real/sub", "top/links", "top/hidden",
                                "top/files", "top/broken", "top/mixed", "top/mixed/sub"})
            fixture->AddDir(dir);
        fixture->AddFile("top/files/file");
        fixture->AddLink("../real", "top/links/to real");
        fixture->AddLink("../real/sub", "top/links/to sub");
        fixture->AddLink("../real", "top/hidden/.to real");
        fixture->AddLink("../files/file", "top/broken/to a file");
        fixture->AddLink("missing", "top/broken/dangling");
        fixture->AddLink("loop", "top/broken/loop");
        fixture->AddLink("../links", "top/mixed/to links");
        fixture->AddLink("links", "top/link to links");
        fixture->AddLink("files", "top/link to files");
        const MappedDrive fixtureDrive('C', fixture->Root());
        Parsed top = Parse(desktop.get(), "C:\\top");
        ASSERT_EQ(top.status, S_OK);
        ComPtr<IShellFolder> folder = Bind(desktop.get(), top.list.get());
        checkFoldersIn(folder.get(), fixture->Path("top"), 2);
    }
}

// Where a directory's size counts its entries (tmpfs), an empty child is known to have no subfolder
// from its size: a user who may not read it is still told so, while a child holding a file, which
// only reading tells about, might have some.
TEST_F(SubfolderAnswerTest, AnEmptyFolderInMemoryIsAnsweredFromItsSizeWithoutReadingIt) {
    if (shell::FileSystemKindOf("/dev/shm") != shell::FileSystemKind::InMemory)
        GTEST_SKIP() << "/dev/shm is not in memory";
    FixtureTree fixture("/dev/shm");
    fixture.AddDir("top");
    fixture.AddDir("top/empty", 0711);
    fixture.AddDir("top/files");
    fixture.AddFile("top/files/file");
    chmod(fixture.Path("top/files").c_str(), 0711);
    const MappedDrive fixtureDrive('C', fixture.Root());
    EXPECT_TRUE(support::RunUnprivileged([] {
        ComPtr<IShellFolder> desktop = Desktop();
        Parsed top = Parse(desktop.get(), "C:\\top");
        ComPtr<IShellFolder> folder = Bind(desktop.get(), top.list.get());
        const Listing listing = Enumerate(folder.get(), SHCONTF_FOLDERS);
        bool answers = listing.items.size() == 2;
        for (const OwnedList& item : listing.items)
            answers = answers && (Attributes(folder.get(), item.get(), SFGAO_HASSUBFOLDER) != 0) ==
                                     (DisplayName(folder.get(), item.get()) == "files");
        return answers;
    }));
}

// On the machine running the tests, where it has them.
TEST_F(SubfolderAnswerTest, AgreesWithTheListingInTheSystemsOwnFolders) {
    for (const char* dir : {"/sys/class", "/proc/self", "/dev"}) {
        SCOPED_TRACE(dir);
        struct stat info;
        if (stat(dir, &info) != 0 || !S_ISDIR(info.st_mode)) {
            std::printf("skipped: %s\n", dir);
            continue;
        }
        checkFoldersOfHostDir(dir);
    }
}

// Entries with a network file system on them are never asked anything while their folder lists.
TEST(NetworkMounts, AreFoundAmongADirectorysOwnEntries) {
    const std::vector<xdg::NetworkMount> mounts = {
        {"/mnt/nfs", "server:/export", "nfs4"},
        {"/mnt/with space", "//server/share", "cifs"},
        {"/mnt/deep/er", "ann@host:", "fuse.sshfs"},
        {"/mnt", "server:/mnt", "nfs"},
        {"/mntx/y", "server:/y", "nfs"},
        {"/home", "server:/home", "nfs"},
    };
    const struct {
        const char* dir;
        std::vector<std::string> names;
    } cases[] = {
        {"/mnt", {"nfs", "with space"}},
        {"/mnt/", {"nfs", "with space"}},
        {"/mnt/deep", {"er"}},
        {"/", {"home", "mnt"}},
        {"/mnt/nfs", {}},
        {"/elsewhere", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dir);
        const std::unordered_set<std::string> found = shell::NetworkMountNamesIn(c.dir, mounts);
        std::vector<std::string> names(found.begin(), found.end());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, c.names);
    }
}

} // namespace

} // namespace shelltree
