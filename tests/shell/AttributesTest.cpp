/*
 * Asks shell folders for the attributes of their items and compares the answers with a fixture
 * tree seen as drive C:. The fixture tests parse a name into an item list, bind the folder and put
 * the question, some both before and after a listing, since a listing may leave answers behind
 * that a direct question has to find for itself. Two tests swap in a mount table of their own and
 * put the default back at the end. The last tests call the helpers for link counts, directory
 * scans and mount names directly.
 */
#include "support/ShellTestSupport.h"

#include "shell/DriveMap.h"
#include "shell/HostProbes.h"
#include "shell/virtual/SystemTables.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>

namespace shelltest {
namespace {

// Builds one entry for each case that the attribute answers must tell apart: empty, files only, a
// real subdirectory, a hidden one, a link to a directory, a dangling link, and plain and hidden
// files. The tests reach them through the drive's item list, which SetUp parses once the tree is
// complete.
class AttributesTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        tree.AddDir("empty");
        tree.AddDir("files_only");
        tree.AddFile("files_only/a.txt");
        tree.AddDir("with_sub");
        tree.AddDir("with_sub/sub");
        tree.AddDir("with_hidden_sub");
        tree.AddDir("with_hidden_sub/.sub");
        tree.AddDir("with_link_only");
        // The target is relative to the directory that holds the link, hence the "../" here and
        // none for link_dir, which lies beside with_sub.
        tree.AddLink("../with_sub", "with_link_only/link");
        tree.AddLink("with_sub", "link_dir");
        tree.AddLink("nowhere", "dangling");
        tree.AddFile("file.txt");
        tree.AddFile(".hidden.txt");
        drive = Parse(desktop.get(), "C:\\").list;
    }
    void TearDown() override {
        // Released before the base class tears down; as a member it would otherwise last until the
        // fixture is destroyed.
        drive.reset();
        ShellTest::TearDown();
    }

    // The attributes of a child of C:\, asked of a folder fresh from binding (with or without a
    // listing before the question).
    SFGAOF attributesOf(const std::string& name, SFGAOF asked, bool listFirst) {
        // A new folder object for each question keeps a listing made through an earlier one from
        // supplying the answer.
        ComPtr<IShellFolder> folder = Bind(desktop.get(), drive.get());
        if (listFirst)
            Enumerate(folder.get(), SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN);
        Parsed item = Parse(folder.get(), name);
        EXPECT_EQ(item.status, S_OK) << name;
        // A name that fails to parse is reported above and answers 0, so the remaining cases of
        // the calling loop still run.
        return item.list ? Attributes(folder.get(), item.list.get(), asked) : 0;
    }

    List drive;
};

// A link to a directory counts when it is the item asked about (link_dir leads to with_sub, which
// holds sub), but not when it is merely an entry of the folder asked about (with_link_only).
// Hidden directories count as well.
TEST_F(AttributesTest, HasSubfolderExactlyWhenTheFolderHoldsADirectory) {
    const struct {
        const char* name;
        bool hasSubfolder;
    } cases[] = {
        {"empty", false},          {"files_only", false},     {"with_sub", true},
        {"with_hidden_sub", true}, {"with_link_only", false}, {"link_dir", true},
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
    // The whole result is compared, so an attribute too many fails the test just as a missing one
    // does. A dangling link has no target to describe and is expected to look like a file that is
    // also a link.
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
            // Asked alone, the folder bit must agree with the fuller answer: set for link_dir,
            // clear for dangling.
            EXPECT_EQ(attributesOf(c.name, SFGAO_FOLDER, listFirst), c.attributes & SFGAO_FOLDER);
        }
}

TEST_F(AttributesTest, AndsTheAttributesOfSeveralItemsAndRefusesForeignOnes) {
    ComPtr<IShellFolder> folder = Bind(desktop.get(), drive.get());
    Parsed dir = Parse(folder.get(), "with_sub");
    Parsed file = Parse(folder.get(), "file.txt");
    Parsed deep = Parse(folder.get(), "with_sub\\sub");
    LPCITEMIDLIST items[] = {dir.list.get(), file.list.get()};
    // The mask goes in as the question and comes back as the answer. The directory has FOLDER and
    // FILESYSTEM, the file FILESYSTEM and STREAM, so FILESYSTEM is all they share.
    SFGAOF attributes = SFGAO_FOLDER | SFGAO_FILESYSTEM | SFGAO_STREAM;
    ASSERT_EQ(folder->GetAttributesOf(2, items, &attributes), S_OK);
    EXPECT_EQ(attributes, SFGAO_FILESYSTEM);

    // A relative list of two items is answered by the folder it lies in.
    EXPECT_EQ(Attributes(folder.get(), deep.list.get(), SFGAO_FOLDER | SFGAO_HASSUBFOLDER),
              SFGAO_FOLDER);

    // The drive item belongs to Computer, not to the drive's own folder.
    LPCITEMIDLIST foreign[] = {drive.get()};
    // Set afresh because the call above narrowed it; a refused call must leave the mask as it was.
    attributes = SFGAO_FOLDER;
    EXPECT_TRUE(FAILED(folder->GetAttributesOf(1, foreign, &attributes)));
    EXPECT_EQ(attributes, SFGAO_FOLDER);
    EXPECT_TRUE(FAILED(folder->GetAttributesOf(1, nullptr, &attributes)));
}

// The desktop is asked about items that lie one or more levels below it, so the answer has to come
// from the folder that really holds them. STREAM is in each question and must be missing from each
// answer.
TEST_F(AttributesTest, DesktopAnswersForComputerDrivesAndDeepLists) {
    Parsed deep = Parse(desktop.get(), "C:\\with_sub");
    // Asked for more than a folder has, so that an answer that echoes the mask shows.
    const SFGAOF asked = SFGAO_FOLDER | SFGAO_HASSUBFOLDER | SFGAO_FILESYSTEM | SFGAO_STREAM;
    const SFGAOF folderWithSubfolders = SFGAO_FOLDER | SFGAO_HASSUBFOLDER | SFGAO_FILESYSTEM;
    EXPECT_EQ(Attributes(desktop.get(), drive.get(), asked), folderWithSubfolders);
    EXPECT_EQ(Attributes(desktop.get(), deep.list.get(), asked), folderWithSubfolders);
    // A drive over a directory of files alone has no subfolders.
    shell::MapDrive('E', tree.Path("files_only"));
    Parsed emptyDrive = Parse(desktop.get(), "E:\\");
    EXPECT_EQ(emptyDrive.status, S_OK);
    EXPECT_EQ(Attributes(desktop.get(), emptyDrive.list.get(), asked),
              SFGAO_FOLDER | SFGAO_FILESYSTEM);
    shell::UnmapDrive('E');
    LPITEMIDLIST computer = nullptr;
    ASSERT_EQ(SHGetSpecialFolderLocation(nullptr, CSIDL_DRIVES, &computer), S_OK);
    // Takes over the list that the call allocated, so it is freed when the test ends.
    List owned(computer);
    EXPECT_EQ(Attributes(desktop.get(), computer, SFGAO_FOLDER | SFGAO_HASSUBFOLDER | SFGAO_STREAM),
              SFGAO_FOLDER | SFGAO_HASSUBFOLDER);
}

// An entry with a network file system mounted on it is answered from the mount table, however the
// listed folder's path is spelt: the table holds only the kernel's spelling.
TEST_F(AttributesTest, AnEntryWithANetworkMountIsNotLookedAtHoweverItsFolderIsReached) {
    tree.AddDir("real");
    tree.AddDir("real/share"); // empty: only the mount table says it may hold folders
    tree.AddLink("real", "linked");
    // The fixture's own path may run through a symbolic link, while a mount table holds resolved
    // paths, so the resolved one is written.
    char canonical[PATH_MAX];
    ASSERT_NE(realpath(tree.Path("real/share").c_str(), canonical), nullptr);
    const std::string table = tree.Path("mountinfo");
    FILE* file = std::fopen(table.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fprintf(file,
                 "22 1 8:1 / / rw - ext4 /dev/sda1 rw\n"
                 "40 22 0:50 / %s rw - nfs4 server:/export rw\n",
                 canonical);
    std::fclose(file);
    shell::SetSystemTables({.mountInfo = table});
    // Through "linked" the entry's path ends in linked/share, but the table says real/share. The
    // two meet only if the folder's path is resolved before the lookup.
    for (const char* dir : {"real", "linked"}) {
        SCOPED_TRACE(dir);
        // The parsed list is a temporary that lives until the end of this statement, long enough
        // for Bind to use it.
        ComPtr<IShellFolder> folder =
            Bind(desktop.get(), Parse(desktop.get(), std::string("C:\\") + dir).list.get());
        ASSERT_TRUE(folder);
        Enumerate(folder.get(), SHCONTF_FOLDERS);
        Parsed share = Parse(folder.get(), "share");
        ASSERT_EQ(share.status, S_OK);
        // The directory is empty, so looking inside would answer 0; the bit can come only from the
        // mount table.
        EXPECT_EQ(Attributes(folder.get(), share.list.get(), SFGAO_HASSUBFOLDER),
                  SFGAO_HASSUBFOLDER);
    }
    // The table lies in this test's tree, so later tests must not be left pointing at it.
    shell::SetSystemTables({});
}

// A listing asks the mount table kept from the last read: a rewrite that leaves the file's
// identity, size and time as they were goes unseen, and one that changes its time is seen.
TEST_F(AttributesTest, AListingReadsTheMountTableAgainOnlyWhenItChanged) {
    tree.AddDir("real");
    tree.AddDir("real/share"); // empty: only the mount table says it may hold folders
    char canonical[PATH_MAX];
    ASSERT_NE(realpath(tree.Path("real").c_str(), canonical), nullptr);
    const std::string table = tree.Path("mountinfo");
    // Opening with "w" truncates the file in place, so it stays the same file and only content and
    // times change.
    auto writeTable = [&](const char* mountedName) {
        FILE* file = std::fopen(table.c_str(), "w");
        ASSERT_NE(file, nullptr);
        std::fprintf(file, "40 22 0:50 / %s/%s rw - nfs4 server:/export rw\n", canonical,
                     mountedName);
        std::fclose(file);
    };
    // Binds and lists anew on each call, so a changed answer comes from the table and not from a
    // folder kept between calls.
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
    writeTable("share");
    shell::SetSystemTables({.mountInfo = table});
    EXPECT_TRUE(shareHasSubfolder());
    struct stat before;
    ASSERT_EQ(stat(table.c_str(), &before), 0);
    writeTable("shore"); // the same size, in the same file
    // Puts back the times from before the rewrite. The inode's change time can't be set back this
    // way and moves on, so the test holds only while that time is left out of the comparison.
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, table.c_str(), times, 0), 0);
    EXPECT_TRUE(shareHasSubfolder()) << "the table was read again though nothing told it changed";
    // One second later is enough to count as a change. The table now names "shore", so "share" is
    // an ordinary empty directory and the answer turns to false.
    const timespec later[2] = {before.st_atim, {before.st_mtim.tv_sec + 1, before.st_mtim.tv_nsec}};
    ASSERT_EQ(utimensat(AT_FDCWD, table.c_str(), later, 0), 0);
    EXPECT_FALSE(shareHasSubfolder()) << "the changed table was not read";
    shell::SetSystemTables({});
}

// On file systems that count them, a directory has two links of its own, its name and its ".", and
// gains one from the ".." of each subdirectory. So 3 means one subdirectory and 2 means none,
// while less than 2 can't be such a count and settles nothing.
TEST(LinkCount, TellsWhatItCan) {
    EXPECT_EQ(shell::SubdirectoriesFromLinkCount(3), shell::LinkCountAnswer::Yes);
    EXPECT_EQ(shell::SubdirectoriesFromLinkCount(2), shell::LinkCountAnswer::No);
    EXPECT_EQ(shell::SubdirectoriesFromLinkCount(1), shell::LinkCountAnswer::Unknown);
    EXPECT_EQ(shell::SubdirectoriesFromLinkCount(0), shell::LinkCountAnswer::Unknown);
}

// The scan serves file systems that keep no link count.
TEST(SubdirectoryScan, FindsRealDirectoriesOnly) {
    fake::FixtureTree tree;
    tree.AddDir("none");
    tree.AddFile("none/file");
    // Leads to a directory, the tree's root, so a scan that followed links would wrongly find a
    // subdirectory here.
    tree.AddLink("..", "none/up");
    tree.AddFifo("none/fifo");
    tree.AddDir("hidden");
    tree.AddDir("hidden/.x");
    EXPECT_FALSE(shell::ScanForSubdirectory(tree.Path("none")));
    EXPECT_TRUE(shell::ScanForSubdirectory(tree.Path("hidden")));
    EXPECT_TRUE(shell::ScanForSubdirectory(tree.Root()));
    // Holds only where the fixture tree is created on a local file system.
    EXPECT_FALSE(shell::IsRemoteFileSystem(tree.Root()));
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
    // Only mounts directly inside the directory count. "/mnt" leaves out deep/er, two levels down,
    // and "/mntx/y", which merely starts with the same letters; "/" gives "mnt" but not "mntx",
    // which is no mount itself. A trailing slash changes nothing, and a mount point is not its own
    // entry.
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
        // The set has no order, so the names are sorted to match the expected lists, which are
        // written in sorted order.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, c.names);
    }
}

} // namespace
} // namespace shelltest
