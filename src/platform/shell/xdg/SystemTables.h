// The system files behind the printers and network folders. Tests point them at fixtures; the
// defaults are the system's own.
#pragma once

#include "shell/xdg/Mounts.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace shelltree {

namespace xdg {

struct SystemTables {
    std::string printcap = "/etc/printcap";
    // A mountinfo text; empty for the kernel's own table of this process.
    std::string mountInfo;
};

void SetSystemTables(SystemTables tables);
const SystemTables& CurrentSystemTables();

using NetworkMounts = std::vector<xdg::NetworkMount>;
// The network mounts of the mount table in use, kept from its last read. The kernel's table is
// read again only when the kernel reports a mount made or undone; a replacement file when its
// identity, size or modification time differ, or after SetSystemTables.
std::shared_ptr<const NetworkMounts> CurrentNetworkMounts();
// The whole table in use, read as CurrentNetworkMounts reads it.
std::shared_ptr<const MountedFileSystems> CurrentMounts();
// A number that changes whenever the table in use has been read anew (after the same check as
// CurrentNetworkMounts), so that what depends on it can tell without comparing tables.
std::uint64_t MountTableGeneration();
// Whether the path, followed as the kernel follows it ("..", repeated slashes, symbolic links),
// is a mount point of the list or lies below one. Nothing on those mounts is touched to tell.
bool LiesOnNetworkMount(const std::string& path, const NetworkMounts& mounts);
// The path as the kernel resolves it, when it leads to something on the local file systems alone:
// nothing when it names nothing, or when it reaches a mount that holds no local files (network,
// served or the kernel's), which are never touched on the way.
std::optional<std::string> ResolveOnLocalFileSystems(const std::string& path,
                                                     const MountedFileSystems& mounts);

} // namespace xdg

} // namespace shelltree
