#include "shell/xdg/Mounts.h"

#include "support/ChildProcess.h"
#include "support/FixtureTree.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>

namespace shelltree {

namespace xdg {
namespace {

std::vector<std::vector<std::string>> Shape(const std::vector<NetworkMount>& mounts) {
    std::vector<std::vector<std::string>> shape;
    for (const NetworkMount& mount : mounts)
        shape.push_back({mount.mountPoint, mount.source, mount.type});
    return shape;
}

TEST(ParseMountInfoTest, KeepsNetworkMountsWithEscapesDecoded) {
    const std::string_view text =
        "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
        "40 22 0:40 / /mnt/my\\040share rw shared:20 master:3 - cifs //nas/my\\040share rw\n"
        "41 22 0:41 / /net/home rw - nfs4 server:/export/home rw,vers=4.2\n"
        "42 22 0:42 / /home/ann/remote\\011tab rw - fuse.sshfs ann@host: rw\n"
        "43 22 0:43 / /run/user/1000/gvfs rw,nosuid - fuse.gvfsd-fuse gvfsd-fuse rw\n"
        "44 22 0:44 / /proc rw - proc proc rw\n"
        "45 22 0:45 / /back\\134slash rw - 9p hostshare rw\n"
        "46 22 0:46 / /not\\08escape rw - nfs s:/x rw\n"
        "garbage line\n"
        "47 22 0:47 / /no/separator rw nfs s:/y rw\n"
        "48 22 0:48 / relative rw - nfs s:/z rw\n";
    const std::vector<std::vector<std::string>> expected = {
        {"/mnt/my share", "//nas/my share", "cifs"},
        {"/net/home", "server:/export/home", "nfs4"},
        {"/home/ann/remote\ttab", "ann@host:", "fuse.sshfs"},
        {"/run/user/1000/gvfs", "gvfsd-fuse", "fuse.gvfsd-fuse"},
        {"/back\\slash", "hostshare", "9p"},
        {"/not\\08escape", "s:/x", "nfs"},
    };
    EXPECT_EQ(Shape(ParseMountInfoTable(text).network), expected);
}

TEST(ParseMountInfoTest, MountingOverAPointHidesTheEarlierMount) {
    const std::string_view text = "40 22 0:40 / /mnt/a rw - nfs s:/one rw\n"
                                  "41 22 0:41 / /mnt/b rw - nfs s:/two rw\n"
                                  "42 40 0:42 / /mnt/a rw - tmpfs tmpfs rw\n"
                                  "43 41 0:43 / /mnt/b rw - cifs //s/three rw\n";
    EXPECT_EQ(Shape(ParseMountInfoTable(text).network),
              (std::vector<std::vector<std::string>>{{"/mnt/b", "//s/three", "cifs"}}));
}

TEST(ParseMountInfoTest, LocalMountPointsAreThoseWithFilesOfTheirOwnOnThisMachine) {
    const std::string_view text = "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
                                  "23 22 0:23 / /proc rw - proc proc rw\n"
                                  "24 22 0:24 / /sys rw - sysfs sysfs rw\n"
                                  "25 22 0:25 / /tmp rw - tmpfs tmpfs rw\n"
                                  "26 22 8:17 / /media/ann/USB\\040STICK rw - vfat /dev/sdb1 rw\n"
                                  "27 22 8:33 / /media/ann/WIN rw - fuseblk /dev/sdc1 rw\n"
                                  "28 22 0:28 / /home/ann/mnt rw - fuse.encfs encfs rw\n"
                                  "34 22 0:34 / /home/ann/slow rw - fuse slowfs rw\n"
                                  "35 22 0:35 / /home/ann/ssh rw - fuse.sshfs ann@host: rw\n"
                                  "29 22 0:29 / /misc rw - autofs systemd-1 rw\n"
                                  "30 22 0:30 / /net rw - nfs4 server:/export rw\n"
                                  // A disk mounted over the network mount hides it.
                                  "31 30 8:49 / /net rw - ext4 /dev/sdd1 rw\n"
                                  // And a network mount over the root hides the disk.
                                  "32 22 0:32 / /srv rw - xfs /dev/sde1 rw\n"
                                  "33 32 0:33 / /srv rw - cifs //nas/srv rw\n";
    const MountedFileSystems mounts = ParseMountInfoTable(text);
    EXPECT_EQ(mounts.local, (std::vector<std::string>{"/", "/tmp", "/media/ann/USB STICK",
                                                      "/media/ann/WIN", "/net"}));
    EXPECT_EQ(Shape(mounts.network),
              (std::vector<std::vector<std::string>>{{"/home/ann/ssh", "ann@host:", "fuse.sshfs"},
                                                     {"/srv", "//nas/srv", "cifs"}}));
    // The file systems a process serves are known from the table, so that none is asked.
    EXPECT_EQ(Shape(mounts.served),
              (std::vector<std::vector<std::string>>{{"/home/ann/mnt", "encfs", "fuse.encfs"},
                                                     {"/home/ann/slow", "slowfs", "fuse"}}));
    EXPECT_EQ(ParseMountsTable("/dev/sdb1 /media/x vfat rw 0 0\nproc /proc proc rw 0 0\n").local,
              (std::vector<std::string>{"/media/x"}));
}

TEST(ParseMountsTest, ReadsTheFstabLikeTable) {
    const std::string_view text = "/dev/sda1 / ext4 rw,relatime 0 0\n"
                                  "//nas/my\\040share /mnt/my\\040share cifs rw 0 0\n"
                                  "server:/export /net nfs rw 0 0\n"
                                  "short line\n";
    EXPECT_EQ(Shape(ParseMountsTable(text).network),
              (std::vector<std::vector<std::string>>{{"/mnt/my share", "//nas/my share", "cifs"},
                                                     {"/net", "server:/export", "nfs"}}));
}

// The table held open reads what a fresh read of the file gives.
TEST(KernelMountTableTest, ReadsTheProcessTable) {
    KernelMountTable table;
    const std::optional<std::string> text = host::ReadRegularFile("/proc/self/mountinfo");
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(Shape(table.ReadMounts().network), Shape(ParseMountInfoTable(*text).network));
    EXPECT_EQ(Shape(table.ReadMounts().network),
              Shape(ParseMountInfoTable(*text).network)); // read again
}

// In a mount namespace of its own, where no other process mounts anything, the table reports a
// change once for each mount made or undone, and never otherwise.
TEST(KernelMountTableTest, ReportsEachMountOnce) {
    using support::ChildOutcome;
    using support::RunInChild;
    if (!support::PrivateMountNamespaceAvailable())
        GTEST_SKIP() << support::NoPrivateMountNamespace;
    support::FixtureTree tree;
    const std::string point = tree.Path("point");
    ASSERT_EQ(::mkdir(point.c_str(), 0700), 0);
    const ChildOutcome outcome = RunInChild(
        [&] {
            if (!support::EnterPrivateMountNamespace())
                return false;
            KernelMountTable table;
            const bool firstAsked = table.Changed();
            const bool quiet = !table.Changed() && !table.Changed();
            if (::mount("fixture", point.c_str(), "tmpfs", 0, nullptr) != 0)
                return false;
            const bool mounted = table.Changed() && !table.Changed();
            if (::umount(point.c_str()) != 0)
                return false;
            const bool unmounted = table.Changed() && !table.Changed();
            return firstAsked && quiet && mounted && unmounted;
        },
        false);
    EXPECT_EQ(outcome, ChildOutcome::Passed);
}

} // namespace
} // namespace xdg

} // namespace shelltree
