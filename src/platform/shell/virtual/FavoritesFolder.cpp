#include "shell/virtual/VirtualFolders.h"

#include "shell/virtual/SystemTables.h"
#include "shell/virtual/VirtualItemKinds.h"
#include "shell/xdg/Bookmarks.h"
#include "shell/xdg/FileRead.h"

namespace shell {

FavoritesFolder::FavoritesFolder() : VirtualFolder(KindByte(VirtualKind::Bookmark)) {}

std::string FavoritesFolder::sourceKey() const {
    return "favorites:" + xdg::BookmarksFile(xdg::ProcessEnvironment()).value_or("");
}

std::vector<VirtualEntry> FavoritesFolder::readEntries() const {
    const std::shared_ptr<const NetworkMounts> mounts = CurrentNetworkMounts();
    std::vector<VirtualEntry> entries;
    for (xdg::Bookmark& bookmark : xdg::ReadBookmarks(xdg::ProcessEnvironment())) {
        const bool onNetwork = LiesOnNetworkMount(bookmark.path, *mounts);
        if (!onNetwork && !xdg::IsDirectory(bookmark.path))
            continue;
        VirtualEntry entry{.key = bookmark.path,
                           .name = std::move(bookmark.name),
                           .hostPath = bookmark.path,
                           .isFolder = true,
                           .onNetwork = onNetwork};
        SetFolderIcons(entry);
        entries.push_back(std::move(entry));
    }
    return entries;
}

} // namespace shell
