// The mounted network file systems, from the kernel's mount table.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace xdg {

struct NetworkMount {
    // Where it is mounted, octal escapes ("\040" for a space) decoded.
    std::string mountPoint;
    // What is mounted ("server:/export", "//server/share", "ann@host:"), escapes decoded.
    std::string source;
    // The file-system type, such as "nfs4" or "fuse.sshfs".
    std::string type;
};

// The network mounts (IsNetworkFileSystem) of a /proc/self/mountinfo text in table order. A mount
// point mounted over again counts only as its last mount, since that is the one visible there; at
// most kMaxItems.
std::vector<NetworkMount> ParseMountInfo(std::string_view text);

// The same from a /proc/mounts (fstab-like) text.
std::vector<NetworkMount> ParseMounts(std::string_view text);

// ParseMountInfo of /proc/self/mountinfo, else ParseMounts of /proc/mounts; none if neither
// can be read.
std::vector<NetworkMount> ReadNetworkMounts();

} // namespace xdg
