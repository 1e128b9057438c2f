#include "VirtualFolders.h"

#include "Bookmarks.h"
#include "FileRead.h"
#include "SystemTables.h"
#include "VirtualItemKinds.h"

namespace shell {

FavoritesFolder::FavoritesFolder() : VirtualFolder(KindByte(VirtualKind::Bookmark)) {}

std::string FavoritesFolder::sourceKey() const {
    return "favorites:" + xdg::BookmarksFile(xdg::ProcessEnvironment()).value_or("");
}

std::vector<VirtualEntry> FavoritesFolder::readEntries() const {
    const std::vector<xdg::NetworkMount> mounts = CurrentNetworkMounts();
    std::vector<VirtualEntry> entries;
    for (xdg::Bookmark& bookmark : xdg::ReadBookmarks(xdg::ProcessEnvironment())) {
        const bool onNetwork = LiesOnNetworkMount(bookmark.path, mounts);
        if (!onNetwork && !xdg::IsDirectory(bookmark.path))
            continue;
        entries.push_back({.key = bookmark.path,
                           .name = std::move(bookmark.name),
                           .icon = {"folder", "folder"},
                           .openIcon = "folder-open",
                           .hostPath = bookmark.path,
                           .isFolder = true,
                           .onNetwork = onNetwork});
    }
    return entries;
}

} // namespace shell
