#include "shell/virtual/VirtualFolders.h"

#include "shell/host/Paths.h"
#include "shell/virtual/VirtualItemKinds.h"
#include "shell/xdg/NetworkFileSystems.h"
#include "shell/xdg/SystemTables.h"

namespace shelltree {

namespace shell {

NetworkFolder::NetworkFolder() : VirtualFolder(KindByte(VirtualKind::NetworkMount)) {}

std::string NetworkFolder::sourceKey() const {
    return "network:" + xdg::CurrentSystemTables().mountInfo;
}

std::vector<std::string> NetworkFolder::sourceFiles() const {
    return {}; // the kernel's table has no stamp: listingStamp asks for its generation
}

std::string NetworkFolder::listingStamp() {
    return std::to_string(xdg::MountTableGeneration());
}

std::vector<VirtualEntry> NetworkFolder::readEntries() const {
    std::vector<VirtualEntry> entries;
    for (const xdg::NetworkMount& mount : *xdg::CurrentNetworkMounts()) {
        if (xdg::IsDesktopFileSystemBridge(mount.type))
            continue;
        // Named as drives are: the folder's own name, then what it stands for.
        std::string name = host::BaseName(mount.mountPoint) + " (" + mount.source + ")";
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

} // namespace shelltree
