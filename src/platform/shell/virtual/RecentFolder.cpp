#include "shell/virtual/VirtualFolders.h"

#include "shell/host/Paths.h"
#include "shell/virtual/VirtualItemKinds.h"
#include "shell/xdg/BaseDirs.h"
#include "shell/xdg/RecentFiles.h"
#include "shell/xdg/SystemTables.h"

#include <sys/stat.h>

namespace shell {

RecentFolder::RecentFolder() : VirtualFolder(KindByte(VirtualKind::RecentFile)) {}

std::string RecentFolder::sourceKey() const {
    return "recent:" + xdg::DataHome(xdg::ProcessEnvironment()).value_or("");
}

std::vector<std::string> RecentFolder::sourceFiles() const {
    const std::optional<std::string> data = xdg::DataHome(xdg::ProcessEnvironment());
    return data ? std::vector<std::string>{host::JoinPath(*data, "recently-used.xbel")}
                : std::vector<std::string>{};
}

std::vector<VirtualEntry> RecentFolder::readEntries() const {
    const std::shared_ptr<const xdg::NetworkMounts> mounts = xdg::CurrentNetworkMounts();
    std::vector<VirtualEntry> entries;
    for (xdg::RecentEntry& recent : xdg::ReadRecentFiles(xdg::ProcessEnvironment())) {
        VirtualEntry entry{
            .key = recent.path, .name = std::move(recent.name), .hostPath = recent.path};
        entry.onNetwork = xdg::LiesOnNetworkMount(recent.path, *mounts);
        // A file on a network mount is taken as the history gives it: asking could block on a
        // dead server.
        entry.isFolder = recent.isDirectory;
        struct stat info;
        if (!entry.onNetwork) {
            if (stat(recent.path.c_str(), &info) != 0)
                continue;
            entry.isFolder = S_ISDIR(info.st_mode);
        }
        if (entry.isFolder) {
            SetFolderIcons(entry);
        } else {
            entry.icon = FileIconOf(host::BaseName(recent.path)); // the title may have no extension
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

} // namespace shell
