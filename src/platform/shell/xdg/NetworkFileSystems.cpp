/*
 * Recognises network file systems by mount type or by statfs magic number, both looked up in one
 * table.
 */
#include "shell/xdg/NetworkFileSystems.h"

#include <algorithm>

namespace shelltree {

namespace xdg {

namespace {

struct NetworkFileSystem {
    std::string_view type;
    unsigned long magic;
};

// Shared by all FUSE file systems, so the magic test cannot tell "fuse.sshfs" from a local one;
// the type test can.
constexpr unsigned long fuseMagic = 0x65735546;

// A type or a magic number may appear in several rows, since each lookup compares one column and
// any match will do.
constexpr NetworkFileSystem networkFileSystems[] = {
    {"nfs", 0x6969},
    {"nfs4", 0x6969},
    {"smbfs", 0x517B},
    {"cifs", 0xFF534D42},
    {"smb3", 0xFE534D42},
    {"ncpfs", 0x564C},
    {"coda", 0x73757245},
    {"afs", 0x5346414F},
    {"afs", 0x6B414653}, // the in-kernel client
    {"ceph", 0x00C36400},
    {"9p", 0x01021997},
    {"gpfs", 0x47504653},
    {"lustre", 0x0BD00BD0},
    {"glusterfs", fuseMagic},
    {"fuse.glusterfs", fuseMagic},
    {"sshfs", fuseMagic},
    {"fuse.sshfs", fuseMagic},
    {"davfs", fuseMagic},
    {"fuse.davfs", fuseMagic},
    {"fuse.gvfsd-fuse", fuseMagic},
    {"fuse.rclone", fuseMagic},
    {"fuse.s3fs", fuseMagic},
};

} // namespace

bool IsNetworkFileSystem(std::string_view type) {
    return std::ranges::any_of(networkFileSystems,
                               [&](const NetworkFileSystem& fs) { return fs.type == type; });
}

bool IsNetworkFileSystemMagic(unsigned long magic) {
    return std::ranges::any_of(networkFileSystems,
                               [&](const NetworkFileSystem& fs) { return fs.magic == magic; });
}

// This type is also in the table, so IsNetworkFileSystem is true for it; a caller that wants to
// leave the bridge out has to ask here too.
bool IsDesktopFileSystemBridge(std::string_view type) {
    return type == "fuse.gvfsd-fuse";
}

} // namespace xdg

} // namespace shelltree
