#include "shell/xdg/NetworkFileSystems.h"

#include <gtest/gtest.h>

namespace shelltree {

namespace xdg {
namespace {

TEST(NetworkFileSystemTest, ListsTheNetworkTypes) {
    for (std::string_view type : {"nfs", "nfs4", "cifs", "smb3", "smbfs", "fuse.sshfs", "sshfs",
                                  "9p", "davfs", "fuse.gvfsd-fuse"}) {
        SCOPED_TRACE(type);
        EXPECT_TRUE(IsNetworkFileSystem(type));
    }
    for (std::string_view type : {"ext4", "tmpfs", "fuse", "fuse.portal", "overlay", "NFS", ""}) {
        SCOPED_TRACE(type);
        EXPECT_FALSE(IsNetworkFileSystem(type));
    }
}

TEST(NetworkFileSystemTest, ListsTheNetworkMagicNumbers) {
    const struct {
        const char* what;
        unsigned long magic;
        bool network;
    } cases[] = {
        {"NFS", 0x6969, true},
        {"SMB", 0x517B, true},
        {"CIFS", 0xFF534D42, true},
        {"SMB2", 0xFE534D42, true},
        {"any FUSE file system", 0x65735546, true},
        {"kAFS", 0x6B414653, true},
        {"Ceph", 0x00C36400, true},
        {"ext4", 0xEF53, false},
        {"tmpfs", 0x01021994, false},
        {"overlay", 0x794C7630, false},
        {"no file system", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(IsNetworkFileSystemMagic(c.magic), c.network);
    }
}

// The table by type and the table by magic number were two lists once, each missing some of the
// other's file systems: each is now known both ways.
TEST(NetworkFileSystemTest, EveryFileSystemIsKnownByTypeAndByMagic) {
    const struct {
        std::string_view type;
        unsigned long magic;
    } cases[] = {
        {"lustre", 0x0BD00BD0},                                          // once known by magic only
        {"gpfs", 0x47504653},   {"coda", 0x73757245}, {"ncpfs", 0x564C}, // once known by type only
        {"davfs", 0x65735546},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_TRUE(IsNetworkFileSystem(c.type));
        EXPECT_TRUE(IsNetworkFileSystemMagic(c.magic));
    }
}

} // namespace
} // namespace xdg

} // namespace shelltree
