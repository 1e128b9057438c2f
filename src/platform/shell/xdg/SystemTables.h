// The system files behind the printers and network folders. Tests point them at fixtures; the
// defaults are the system's own.
#pragma once

#include "shell/xdg/Mounts.h"

#include <memory>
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
// The mounts of the other file systems that a process serves, read with them.
std::shared_ptr<const NetworkMounts> CurrentServedMounts();
using LocalMountPoints = std::vector<std::string>;
// The mount points of the local file systems of the same table, read with it.
std::shared_ptr<const LocalMountPoints> CurrentLocalMountPoints();
// Whether the path, followed as the kernel follows it ("..", repeated slashes, symbolic links),
// is a mount point of the list or lies below one. Nothing on those mounts is touched to tell.
bool LiesOnNetworkMount(const std::string& path, const NetworkMounts& mounts);

} // namespace xdg

} // namespace shelltree
