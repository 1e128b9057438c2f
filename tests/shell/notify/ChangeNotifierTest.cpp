// Change notification on fixture trees, without an event loop: the test reads, checks and
// delivers itself, waiting for what it expects with a generous deadline. What inotify tells of
// watched folders, as the messages of the registrations that follow them; what goes with a folder
// that goes; what a burst comes to; what is followed by stamp; what is never watched nor touched;
// and, in child processes, a file system unmounted under a watched folder and the watch limit
// running out.
#include "shell/notify/ChangeNotifier.h"

#include "shell/desktop/ItemPaths.h"
#include "shell/xdg/SystemTables.h"
#include "support/ChangeLog.h"
#include "support/ChildProcess.h"
#include "support/OnFixtureHome.h"
#include "support/ShellCalls.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <poll.h>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <unistd.h>
#include <vector>

namespace shelltree {

namespace {

using namespace support;

// A list as a person reads it: its Windows path, or the desktop's name for it.
std::string Spelt(LPCITEMIDLIST list) {
    // An empty optional is no failure here: virtual folders, which have no Windows path, go on to
    // the desktop's display name, so a log line can name them too.
    if (const std::optional<std::string> path = shell::WindowsPathOfList(list))
        return *path;
    return DisplayName(Desktop().get(), list, SHGDN_NORMAL);
}

// What a window was told, its lists spelt as paths.
struct ChangeLogByPath : ChangeLog {
    // The base spells each list with the function it is given, so a test compares messages with
    // plain text such as "mkdir C:\A\new".
    ChangeLogByPath() : ChangeLog(Spelt) {}
};

// Reads, checks and delivers (unless told not to) until done says so, or until a deadline a loaded
// machine keeps well inside.
bool PumpUntil(shell::ChangeNotifier& notifier, const std::function<bool()>& done,
               bool deliver = true) {
    // The steady clock keeps the deadline from moving when the system time is set.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The condition is looked at before the deadline, so what the last turn brought still counts,
    // and one that holds from the start returns true with nothing read or delivered.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        // A notifier without a descriptor gives a negative number; poll is then handed no entries
        // and merely sleeps its 20 ms. The result is not used, because stamps have no descriptor
        // to wake on and are checked every turn, whether or not an event came.
        pollfd readable{notifier.WatchDescriptor(), POLLIN, 0};
        ::poll(&readable, readable.fd >= 0 ? 1 : 0, 20);
        notifier.ReadWatchEvents();
        notifier.CheckStamps();
        // Held back, changes stay queued in the notifier, which lets a test act between their
        // arrival and their delivery.
        if (deliver)
            notifier.Deliver();
    }
    return true;
}

// Follows the folders of the paths in one registration of the window.
ULONG Follow(shell::ChangeNotifier& notifier, ChangeLogByPath& window,
             const std::vector<std::string>& paths) {
    // The entries hold bare pointers into these lists, so the lists have to live until Register
    // has returned. Both vectors go at the end of this function while the registration stands.
    std::vector<OwnedList> lists;
    std::vector<SHChangeNotifyEntry> entries;
    for (const std::string& path : paths) {
        lists.push_back(ParsedPath(path));
        entries.push_back({lists.back().get(), FALSE});
    }
    // The result is the registration's id for Deregister; 0 means that the folders were refused.
    return notifier.Register(&window, SHCNE_ALLEVENTS, ChangeLog::message, entries);
}

// Drives one notifier over the fixture's C: drive. The two helpers hide the free functions of the
// same names, which is why they, and the tests with a notifier of their own, call those with the
// namespace in front.
class ChangeNotifierTest : public OnFixtureDrive {
protected:
    ULONG Follow(ChangeLogByPath& window, const std::vector<std::string>& paths) {
        return shelltree::Follow(notifier, window, paths);
    }
    bool PumpUntil(const std::function<bool()>& done, bool deliver = true) {
        return shelltree::PumpUntil(notifier, done, deliver);
    }

    // The logs are locals of a test's body and are destroyed before this member, often with their
    // registrations still standing, so nothing may be delivered after the body ends.
    shell::ChangeNotifier notifier;
};

// All five changes are made before the first read, so the notifier has to tell them from the
// queued events alone, with both items already gone. An event for a removed name says whether it
// was a directory but not whether it was a link to one, hence both "delete" and "rmdir" for f.txt.
TEST_F(ChangeNotifierTest, WhatComesGoesAndIsRenamedInAWatchedFolderIsToldInOrder) {
    tree.AddDir("A");
    ChangeLogByPath log;
    ASSERT_NE(Follow(log, {"C:\\A"}), 0u);
    std::filesystem::create_directory(tree.Path("A/new"));
    tree.AddFile("A/f.txt", "x");
    std::filesystem::rename(tree.Path("A/new"), tree.Path("A/renamed"));
    std::filesystem::remove(tree.Path("A/f.txt"));
    std::filesystem::remove(tree.Path("A/renamed"));
    ASSERT_TRUE(PumpUntil([&] { return log.Saw("rmdir C:\\A\\renamed"); })) << log.All().size();
    EXPECT_EQ(log.All(), (std::vector<std::string>{
                             "mkdir C:\\A\\new",
                             "create C:\\A\\f.txt",
                             "rename folder C:\\A\\new > C:\\A\\renamed",
                             "delete C:\\A\\f.txt",
                             "rmdir C:\\A\\f.txt", // had it been a link to a folder
                             "rmdir C:\\A\\renamed",
                         }));
}

// To inotify a new link is not a directory, so "mkdir" can come only from looking at what the link
// leads to. Unlike f.txt in the test before, the link is still there to be looked at when its
// event is read.
TEST_F(ChangeNotifierTest, ALinkToAFolderComesAsAFolderAsTheListingShowsIt) {
    tree.AddDir("A");
    tree.AddDir("target");
    ChangeLogByPath log;
    ASSERT_NE(Follow(log, {"C:\\A"}), 0u);
    tree.AddLink(tree.Path("target"), "A/link");
    ASSERT_TRUE(PumpUntil([&] { return !log.messages.empty(); }));
    EXPECT_EQ(log.All(), std::vector<std::string>{"mkdir C:\\A\\link"});
}

// inotify reports the move as two events, one from each directory, tied by a shared cookie. They
// become one rename for a window that follows both ends; a window that follows one end is told of
// a removal or an arrival.
TEST_F(ChangeNotifierTest, AMoveBetweenFollowedFoldersIsARenameWhereBothAreFollowed) {
    tree.AddDir("A/x/inside");
    tree.AddDir("B");
    ChangeLogByPath both, split, onlyA, onlyB;
    ASSERT_NE(Follow(both, {"C:\\A", "C:\\B"}), 0u);
    ASSERT_NE(Follow(split, {"C:\\A"}), 0u); // one registration for each folder
    ASSERT_NE(Follow(split, {"C:\\B"}), 0u);
    ASSERT_NE(Follow(onlyA, {"C:\\A"}), 0u);
    ASSERT_NE(Follow(onlyB, {"C:\\B"}), 0u);
    // Five registrations name two directories, so watches are shared between registrations and
    // windows.
    EXPECT_EQ(notifier.WatchCount(), 2u) << "one watch per directory";
    std::filesystem::rename(tree.Path("A/x"), tree.Path("B/x"));
    // The condition is looked at between turns, after a whole Deliver, so once the last registered
    // window has its message the other logs can be compared as well.
    ASSERT_TRUE(PumpUntil([&] { return onlyB.Saw("mkdir C:\\B\\x"); }));
    EXPECT_EQ(both.All(), std::vector<std::string>{"rename folder C:\\A\\x > C:\\B\\x"});
    // Compared message by message, not as one flat list: this window has two registrations that
    // could tell the move, and a second message would show here.
    EXPECT_EQ(split.messages,
              (std::vector<std::vector<std::string>>{{"rename folder C:\\A\\x > C:\\B\\x"}}))
        << "once, to the registration of where it was";
    EXPECT_EQ(onlyA.All(), std::vector<std::string>{"rmdir C:\\A\\x"});
    EXPECT_EQ(onlyB.All(), std::vector<std::string>{"mkdir C:\\B\\x"});
}

// Removing the tree takes "deep" first and "sub" after it. The end of "sub" is seen twice, by its
// own watch and by that of A, and a window that follows both folders must hear of it once.
TEST_F(ChangeNotifierTest, AFolderThatGoesIsToldItselfUnlessItsWindowFollowsTheOneAbove) {
    tree.AddDir("A/sub/deep");
    ChangeLogByPath alone, withParent;
    ASSERT_NE(Follow(alone, {"C:\\A\\sub"}), 0u);
    ASSERT_NE(Follow(withParent, {"C:\\A"}), 0u);
    ASSERT_NE(Follow(withParent, {"C:\\A\\sub"}), 0u);
    std::filesystem::remove_all(tree.Path("A/sub"));
    ASSERT_TRUE(PumpUntil(
        [&] { return alone.Saw("rmdir C:\\A\\sub") && withParent.Saw("rmdir C:\\A\\sub"); }));
    EXPECT_EQ(alone.All(),
              (std::vector<std::string>{"rmdir C:\\A\\sub\\deep", "rmdir C:\\A\\sub"}));
    // Counted, since this window also hears of "deep" through its registration for "sub".
    const std::vector<std::string> heard = withParent.All();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "rmdir C:\\A\\sub"), 1)
        << "from the folder above only";
    EXPECT_EQ(notifier.WatchCount(), 1u) << "the gone folder's watch went with it";
}

// The files are made before the first read, so one turn finds every event waiting. Their number
// must not exceed maxChangesPerFolder, or the folder would be told as a single "update dir", as in
// the next test.
TEST_F(ChangeNotifierTest, ChangesAreToldOneByOneInAsFewMessagesAsTheyCameIn) {
    tree.AddDir("A");
    ChangeLogByPath log;
    ASSERT_NE(Follow(log, {"C:\\A"}), 0u);
    for (int i = 0; i < 1000; ++i)
        tree.AddFile("A/f" + std::to_string(i), "");
    ASSERT_TRUE(PumpUntil([&] { return log.All().size() >= 1000; }));
    EXPECT_EQ(log.All().size(), 1000u);
    EXPECT_EQ(log.All().front(), "create C:\\A\\f0");
    EXPECT_EQ(log.messages.size(), 1u) << "everything inotify held, in one message";
}

TEST_F(ChangeNotifierTest, MoreChangesOfOneFolderThanOneMessageTellsAreOneReadingAgain) {
    tree.AddDir("A");
    ChangeLogByPath log;
    ASSERT_NE(Follow(log, {"C:\\A"}), 0u);
    // With <= the loop makes one file more than the limit, the smallest number that is no longer
    // told one by one. The exact comparison below also shows that no "create" goes out ahead of
    // the "update dir".
    for (std::size_t i = 0; i <= shell::ChangeNotifier::maxChangesPerFolder; ++i)
        tree.AddFile("A/f" + std::to_string(i), "");
    ASSERT_TRUE(PumpUntil([&] { return log.Saw("update dir C:\\A"); }));
    EXPECT_EQ(log.All(), std::vector<std::string>{"update dir C:\\A"});
}

TEST_F(ChangeNotifierTest, AnEndedRegistrationHearsNothingMoreAndTheLastTakesTheWatch) {
    tree.AddDir("A");
    ChangeLogByPath first, second;
    const ULONG firstId = Follow(first, {"C:\\A"});
    const ULONG secondId = Follow(second, {"C:\\A"});
    ASSERT_EQ(notifier.WatchCount(), 1u);
    std::filesystem::create_directory(tree.Path("A/new"));
    // Nothing is delivered here, so the change is still queued for both registrations when the
    // first one ends.
    ASSERT_TRUE(PumpUntil([&] { return notifier.HasQueuedChanges(); }, false));
    EXPECT_TRUE(notifier.Deregister(firstId));
    // An id ends once; asking again finds nothing and must leave the second registration and the
    // shared watch alone.
    EXPECT_FALSE(notifier.Deregister(firstId));
    notifier.Deliver();
    EXPECT_TRUE(first.messages.empty()) << "its queued changes went with it";
    EXPECT_EQ(second.All(), std::vector<std::string>{"mkdir C:\\A\\new"});
    EXPECT_TRUE(notifier.Deregister(secondId));
    EXPECT_EQ(notifier.WatchCount(), 0u);
}

// A change of mode touches no item in the folder, so the event is about the watched directory
// itself. The folder above is not followed, which leaves the folder's own watch as the one source
// of the message.
TEST_F(ChangeNotifierTest, AWatchedFolderWhosePermissionsChangeIsReadAgain) {
    tree.AddDir("A/locked");
    ChangeLogByPath log;
    ASSERT_NE(Follow(log, {"C:\\A\\locked"}), 0u);
    std::filesystem::permissions(tree.Path("A/locked"), std::filesystem::perms::none);
    ASSERT_TRUE(PumpUntil([&] { return !log.messages.empty(); }));
    EXPECT_EQ(log.All(), std::vector<std::string>{"update dir C:\\A\\locked"});
}

TEST_F(ChangeNotifierTest, WhatCannotBeFollowedIsRefused) {
    tree.AddFile("file.txt", "");
    ChangeLogByPath log;
    const SHITEMID broken{1, {0}}; // a count too small to count itself
    // An item and a list begin alike, with a 16-bit count that includes its own two bytes. A walk
    // that trusted a count of 1 would step into the middle of the count.
    const SHChangeNotifyEntry brokenEntry{reinterpret_cast<LPCITEMIDLIST>(&broken), FALSE};
    EXPECT_EQ(notifier.Register(&log, SHCNE_ALLEVENTS, ChangeLog::message, {&brokenEntry, 1}), 0u);
    EXPECT_EQ(Follow(log, {"C:\\file.txt"}), 0u) << "no folder";
    tree.AddDir("gone");
    // The list is made while the folder exists and registered after it has gone, so the refusal is
    // that of Register and not of the parser.
    const OwnedList gone = ParsedPath("C:\\gone");
    std::filesystem::remove(tree.Path("gone"));
    const SHChangeNotifyEntry goneEntry{gone.get(), FALSE};
    EXPECT_EQ(notifier.Register(&log, SHCNE_ALLEVENTS, ChangeLog::message, {&goneEntry, 1}), 0u);
    // A refusal must leave nothing behind, neither a registration that hears nothing nor a watch
    // that nobody would remove.
    EXPECT_FALSE(notifier.HasRegistrations());
    EXPECT_EQ(notifier.WatchCount(), 0u);
}

// The mount table of the fixture says which directories are mounts of what; each of these is a
// link to a local directory, so a notifier that looked at one would find something to watch.
class UnwatchedMountsTest : public OnFixtureHome {};

TEST_F(UnwatchedMountsTest, NoWatchIsPlacedOnANetworkOrFuseMountNorIsItLookedAt) {
    tree.AddDir("elsewhere/sub");
    tree.AddDir("local/dir");
    for (const char* mountPoint : {"net", "fuse", "proc"})
        tree.AddLink(tree.Path("elsewhere"), mountPoint);
    tree.AddLink(tree.Path("net"), "to-net");
    // In each line the fifth field is the mount point and the word after the lone dash the file
    // system type: "net" is nfs4, "fuse" is fuse.portal, "proc" is proc. The root line makes
    // everything else local ext4.
    tree.AddFile("mountinfo", "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
                              "41 22 0:41 / " +
                                  tree.Path("net") +
                                  " rw - nfs4 server:/export rw,vers=4.2\n"
                                  "42 22 0:42 / " +
                                  tree.Path("fuse") +
                                  " rw - fuse.portal portal rw\n"
                                  "43 22 0:43 / " +
                                  tree.Path("proc") + " rw - proc proc rw\n");
    shell::ChangeNotifier notifier;
    ChangeLogByPath log;
    // The mount points themselves, a folder below one, and a link that leads to one: the path as
    // written is not enough, since "to-net" is not in the table.
    for (const char* path : {"C:\\net", "C:\\net\\sub", "C:\\to-net", "C:\\fuse", "C:\\proc"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(Follow(notifier, log, {path}), 0u);
        EXPECT_EQ(notifier.WatchCount(), 0u);
    }
    // A folder on the root file system gets its watch from the same notifier, so the refusals
    // above come from the mount table.
    EXPECT_NE(Follow(notifier, log, {"C:\\local\\dir"}), 0u);
    EXPECT_EQ(notifier.WatchCount(), 1u);

    // The Network folder is followed by the mount table, without a watch.
    const Located network = Locate(CSIDL_NETWORK);
    const SHChangeNotifyEntry entry{network.list.get(), FALSE};
    EXPECT_NE(notifier.Register(&log, SHCNE_ALLEVENTS, ChangeLog::message, {&entry, 1}), 0u);
    EXPECT_EQ(notifier.WatchCount(), 1u);
    // The new table drops the three mounts and adds a cifs share. No watch covers it, so the
    // message has to come from CheckStamps in the pump.
    tree.AddFile("mountinfo", "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
                              "44 22 0:44 / /mnt/other rw - cifs //server/share rw\n");
    ASSERT_TRUE(shelltree::PumpUntil(
        notifier, [&] { return log.Saw("update dir " + Spelt(network.list.get())); }));
}

TEST_F(UnwatchedMountsTest, VirtualFoldersAreFollowedByTheStampsOfTheirFiles) {
    makeDesktopHome();
    shell::ChangeNotifier notifier;
    ChangeLogByPath log;
    std::vector<Located> folders;
    // The order matters below, where folders[0] is Favorites, folders[1] Recent and folders[2] the
    // recycle bin.
    for (const int csidl : {CSIDL_FAVORITES, CSIDL_RECENT, CSIDL_BITBUCKET}) {
        folders.push_back(Locate(csidl));
        const SHChangeNotifyEntry entry{folders.back().list.get(), FALSE};
        ASSERT_NE(notifier.Register(&log, SHCNE_ALLEVENTS, ChangeLog::message, {&entry, 1}), 0u)
            << csidl;
    }
    EXPECT_EQ(notifier.WatchCount(), 0u);
    // Registering has to record the stamps as they are; otherwise this first check would take
    // every folder for changed.
    notifier.CheckStamps();
    notifier.Deliver();
    EXPECT_TRUE(log.messages.empty()) << "nothing changed";

    // The directory is made before the bookmark that names it, so the bookmark has a target
    // whenever the file is read.
    tree.AddDir("home/Photos");
    tree.AddFile("home/.config/gtk-3.0/bookmarks", "file://" + tree.Path("home/Music") +
                                                       " Tunes\nfile://" +
                                                       tree.Path("home/Photos") + "\n");
    tree.AddFile("home/.local/share/Trash/files/new.txt", "");
    // A directory's stamp is its modification time, which the kernel keeps in ticks: moved on, as
    // the next tick would.
    const std::string trashFiles = tree.Path("home/.local/share/Trash/files");
    std::filesystem::last_write_time(trashFiles, std::filesystem::last_write_time(trashFiles) +
                                                     std::chrono::seconds(1));
    ASSERT_TRUE(shelltree::PumpUntil(notifier, [&] { return log.All().size() >= 2; }));
    EXPECT_TRUE(log.Saw("update dir " + nameOf(folders[0].list.get())));
    EXPECT_TRUE(log.Saw("update dir " + nameOf(folders[2].list.get())));
    EXPECT_FALSE(log.Saw("update dir " + nameOf(folders[1].list.get()))) << "Recent did not change";
}

// A user namespace of the process's own, where it is root, with a mount namespace of its own when
// asked: no privilege needed, nothing seen outside.
bool EnterOwnNamespaces(bool withMounts) {
    // The ids are read before unshare, because a process in a new user namespace has no mapped ids
    // until the maps are written.
    const uid_t uid = geteuid();
    const gid_t gid = getegid();
    if (unshare(CLONE_NEWUSER | (withMounts ? CLONE_NEWNS : 0)) != 0)
        return false;
    // The stream buffers the text, so a refusal by the kernel shows at the flush and not at the
    // insertion.
    const auto write = [](const char* file, const std::string& text) {
        std::ofstream out(file);
        out << text;
        return static_cast<bool>(out.flush());
    };
    // Without privilege, gid_map can be written only after setgroups has been denied. If this
    // write fails, that of gid_map fails too and reports it.
    write("/proc/self/setgroups", "deny");
    // Each map has one line of inside id, outside id and length: for uid 1000, "0 1000 1" makes
    // that one user root inside.
    if (!write("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1\n") ||
        !write("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1\n"))
        return false;
    return !withMounts || MakeMountsPrivate();
}

// Tried in a child, since entering the namespaces would change the test process for good. Any
// outcome but Passed counts as not available, and the tests that need them are skipped.
bool NamespacesAvailable() {
    return RunInChild([] { return EnterOwnNamespaces(true); }, false) == ChildOutcome::Passed;
}

TEST_F(ChangeNotifierTest, AFileSystemUnmountedUnderAWatchedFolderLeavesTheDirectoryBelowRead) {
    if (!NamespacesAvailable())
        GTEST_SKIP() << "no user and mount namespaces here";
    tree.AddDir("A/mnt");
    const std::string mountPoint = tree.Path("A/mnt");
    // The block answers with a bool instead of expectations, since a failure recorded in the child
    // would not reach the test in this process.
    const ChildOutcome outcome = RunInChild(
        [&] {
            if (!EnterOwnNamespaces(true) ||
                mount("fixture", mountPoint.c_str(), "tmpfs", 0, nullptr) != 0)
                return false;
            // This folder exists in the tmpfs alone, not in the directory below it, so it vanishes
            // with the mount.
            std::filesystem::create_directory(mountPoint + "/sub");
            shell::ChangeNotifier inChild;
            ChangeLogByPath log;
            if (!shelltree::Follow(inChild, log, {"C:\\A\\mnt"}) ||
                !shelltree::Follow(inChild, log, {"C:\\A\\mnt\\sub"}))
                return false;
            // Watches do not keep a file system busy, so the unmount succeeds with both in place.
            // The kernel then drops them and says so in an event.
            if (umount(mountPoint.c_str()) != 0)
                return false;
            return shelltree::PumpUntil(inChild,
                                        [&] {
                                            // The path of mnt still leads to a directory, now the
                                            // empty one below, so it is read again; that of sub
                                            // leads nowhere, so it is told as removed.
                                            return log.Saw("update dir C:\\A\\mnt") &&
                                                   log.Saw("rmdir C:\\A\\mnt\\sub");
                                        }) &&
                   inChild.WatchCount() == 1; // the directory under the mount point, watched
        },
        false, 30);
    EXPECT_EQ(outcome, ChildOutcome::Passed);
}

TEST_F(ChangeNotifierTest, RunningOutOfWatchesRefusesTheFolderAndNothingElse) {
    if (!NamespacesAvailable())
        GTEST_SKIP() << "no user namespaces here";
    for (const char* dir : {"A", "B", "C"})
        tree.AddDir(dir);
    const std::string newInA = tree.Path("A/new");
    const ChildOutcome outcome = RunInChild(
        [&] {
            // The limit of a user namespace binds what is watched in it.
            if (!EnterOwnNamespaces(false))
                return false;
            // The temporary stream closes at the end of the statement, so the limit holds before
            // the notifier is made. A and B use up the two watches and C is the one too many.
            std::ofstream("/proc/sys/user/max_inotify_watches") << "2\n";
            shell::ChangeNotifier inChild;
            ChangeLogByPath log;
            if (!shelltree::Follow(inChild, log, {"C:\\A"}) ||
                !shelltree::Follow(inChild, log, {"C:\\B"}))
                return false;
            if (shelltree::Follow(inChild, log, {"C:\\C"}) != 0 || inChild.WatchCount() != 2)
                return false;
            // A change in A after the refusal shows that the earlier watches still work.
            std::filesystem::create_directory(newInA);
            return shelltree::PumpUntil(inChild, [&] { return log.Saw("mkdir C:\\A\\new"); });
        },
        false, 30);
    EXPECT_EQ(outcome, ChildOutcome::Passed);
}

} // namespace

} // namespace shelltree
