#include "shell/virtual/VirtualFolders.h"

#include "shell/virtual/SystemTables.h"
#include "shell/virtual/VirtualItemKinds.h"
#include "shell/xdg/NetworkFileSystems.h"
#include "shell/xdg/Paths.h"

namespace shell {

NetworkFolder::NetworkFolder() : VirtualFolder(KindByte(VirtualKind::NetworkMount)) {}

std::string NetworkFolder::sourceKey() const {
    return "network:" + CurrentSystemTables().mountInfo;
}

std::vector<VirtualEntry> NetworkFolder::readEntries() const {
    std::vector<VirtualEntry> entries;
    for (const xdg::NetworkMount& mount : *CurrentNetworkMounts()) {
        if (xdg::IsDesktopFileSystemBridge(mount.type))
            continue;
        // Named as drives are: the folder's own name, then what it stands for.
        std::string name = xdg::BaseName(mount.mountPoint) + " (" + mount.source + ")";
        entries.push_back({.key = mount.mountPoint,
                           .name = std::move(name),
                           .icon = {"folder-remote", "folder"},
                           .hostPath = mount.mountPoint,
                           .isFolder = true,
                           .onNetwork = true});
    }
    return entries;
}

} // namespace shell
