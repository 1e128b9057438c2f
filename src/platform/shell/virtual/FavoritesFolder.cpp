/*
 * Presents the user's bookmarks as a virtual folder, both directories of this host and locations
 * on other machines. A local bookmark carries its host path, and a remote one carries only its URI
 * as the key. bindEntry relies on that difference to choose between opening the path directly and
 * looking for the place where the remote location is mounted.
 */
#include "shell/virtual/VirtualFolders.h"

#include "shell/filesystem/FileSystemFolder.h"

#include "shell/host/FileRead.h"
#include "shell/host/Paths.h"
#include "shell/virtual/VirtualItemKinds.h"
#include "shell/xdg/Bookmarks.h"
#include "shell/xdg/RemoteUri.h"
#include "shell/xdg/SpecialDirs.h"
#include "shell/xdg/SystemTables.h"

namespace shelltree {

namespace shell {

FavoritesFolder::FavoritesFolder() : VirtualFolder(KindByte(VirtualKind::Bookmark)) {}

std::string FavoritesFolder::sourceKey() const {
    return "favorites:" + xdg::BookmarksFile(xdg::ProcessEnvironment()).value_or("");
}

std::vector<std::string> FavoritesFolder::sourceFiles() const {
    const std::optional<std::string> file = xdg::BookmarksFile(xdg::ProcessEnvironment());
    return file ? std::vector<std::string>{*file} : std::vector<std::string>{};
}

std::vector<VirtualEntry> FavoritesFolder::readEntries() const {
    const std::shared_ptr<const xdg::NetworkMounts> mounts = xdg::CurrentNetworkMounts();
    std::vector<VirtualEntry> entries;
    for (xdg::Bookmark& bookmark : xdg::ReadBookmarks(xdg::ProcessEnvironment())) {
        // Another machine's location is shown as it is written, never looked at.
        if (!bookmark.remoteUri.empty()) {
            // With no hostPath and isFolder left false, this entry is listed among the
            // non-folders, though bindEntry can still open it.
            entries.push_back({.key = std::move(bookmark.remoteUri),
                               .name = std::move(bookmark.name),
                               .icon = {"folder-remote", "folder"}});
            continue;
        }
        // Must come before the directory check: a path on a network mount is kept unprobed, while
        // a local bookmark is dropped once its directory has gone.
        const bool onNetwork = xdg::LiesOnNetworkMount(bookmark.path, *mounts);
        if (!onNetwork && !host::IsDirectory(bookmark.path))
            continue;
        VirtualEntry entry{.key = bookmark.path,
                           .name = std::move(bookmark.name),
                           .hostPath = bookmark.path,
                           .isFolder = true,
                           .onNetwork = onNetwork};
        // Needs hostPath to be set already, since the icon is chosen by it.
        SetFolderIcons(entry);
        entries.push_back(std::move(entry));
    }
    return entries;
}

HRESULT FavoritesFolder::bindEntry(const VirtualEntry& entry, ComPtr<IShellFolder>& folder) {
    if (entry.hostPath)
        return VirtualFolder::bindEntry(entry, folder);
    // Another machine's location binds to where the desktop's virtual file system shows it, once
    // that has mounted it; looking there is left to the bind.
    const std::optional<xdg::RemoteLocation> location = xdg::ParseRemoteUri(entry.key);
    // Stays empty both when the key does not parse as a remote URI and when the location has no
    // such path; either ends in the same path-not-found error below.
    const std::optional<std::string> relative =
        location ? xdg::GvfsRelativePath(*location) : std::nullopt;
    const std::optional<std::string> gvfs = xdg::NetworkShortcutsDir(xdg::ProcessEnvironment());
    if (!relative || !gvfs)
        return HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
    std::string mounted = host::JoinPath(*gvfs, *relative);
    if (!host::IsDirectory(mounted))
        return HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
    folder = MakeCounted<FileSystemFolder>(std::move(mounted));
    return S_OK;
}

} // namespace shell

} // namespace shelltree
