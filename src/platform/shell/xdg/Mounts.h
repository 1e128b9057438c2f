// The mounted network file systems, from the kernel's mount table.
#pragma once

#include "shell/host/FileRead.h"

#include <string>
#include <string_view>
#include <vector>

namespace shelltree {

namespace xdg {

struct NetworkMount {
    // Where it is mounted, octal escapes ("\040" for a space) decoded.
    std::string mountPoint;
    // What is mounted ("server:/export", "//server/share", "ann@host:"), escapes decoded.
    std::string source;
    // The file-system type, such as "nfs4" or "fuse.sshfs".
    std::string type;
};

// What a mount table holds, in table order. A mount point mounted over again counts only as its
// last mount, since that is the one visible there; at most kMaxItems of each kind.
struct MountedFileSystems {
    // The network mounts (IsNetworkFileSystem).
    std::vector<NetworkMount> network;
    // The other file systems served by a process (FUSE but on a block device): as quick as that
    // process, which may hang.
    std::vector<NetworkMount> served;
    // The mount points of the file systems that hold files of their own on this machine (disks,
    // memory): neither network mounts, nor the kernel's views of itself (proc, sysfs...), nor
    // automount points, nor file systems served by a process (FUSE but on a block device).
    std::vector<std::string> local;
    // The mount points of the kernel's views of itself (proc, sysfs...) and of automount points:
    // no files to watch there, and looking at an automount point mounts it.
    std::vector<std::string> kernel;
};

// The mounts of a /proc/self/mountinfo text.
MountedFileSystems ParseMountInfoTable(std::string_view text);
// The same from a /proc/mounts (fstab-like) text.
MountedFileSystems ParseMountsTable(std::string_view text);

// The kernel's mount table of this process, held open: the kernel marks an open table when a mount
// is made or undone, so that it need be read again only then.
class KernelMountTable {
public:
    // /proc/self/mountinfo, else /proc/mounts.
    KernelMountTable();

    // Whether mounts were made or undone since the last call, without waiting; true the first time,
    // and every time when neither table could be opened.
    bool Changed();
    // The mounts the table holds now; none when it cannot be read.
    MountedFileSystems ReadMounts();

private:
    host::FileDescriptor table_;
    bool isMountInfo_ = true; // else the fstab-like /proc/mounts
    bool asked_ = false;      // whether Changed has been called
};

} // namespace xdg

} // namespace shelltree
