#include "shell/desktop/ItemPaths.h"

#include "shell/desktop/ComputerFolder.h"
#include "shell/desktop/DesktopDirectory.h"
#include "shell/desktop/VirtualRootItems.h"
#include "shell/filesystem/DriveMap.h"
#include "shell/filesystem/FileSystemItem.h"
#include "shell/host/Paths.h"
#include "shell/items/ItemIdList.h"
#include "shell/items/ItemKinds.h"
#include "shell/names/NameEscapes.h"

namespace shelltree {

namespace shell {

namespace {

// The Windows path of the folder the first item stands for, stepping over the items it used.
std::optional<std::string> basePath(ItemRange::Iterator& at, const ItemRange::Iterator& end) {
    const ItemBytes first = *at;
    ++at;
    if (const std::optional<FileSystemItem> entry = ReadFileSystemItem(first)) {
        const std::string desktop = DesktopDirectory();
        if (desktop.empty())
            return std::nullopt;
        return WindowsPathFromHostPath(host::JoinPath(desktop, entry->name));
    }
    const std::string_view data = ItemData(first);
    const VirtualRootItem* root =
        data.size() == 1 ? FindVirtualRootItem(static_cast<BYTE>(data[0])) : nullptr;
    if (!root)
        return std::nullopt;
    if (root->hostPath) {
        const std::optional<std::string> host = root->hostPath();
        return host ? WindowsPathFromHostPath(*host) : std::nullopt;
    }
    if (at == end)
        return std::nullopt;
    // A virtual folder's item names a host file or folder of its own; one without (a trashed
    // folder) gives what it holds the paths of the folder it binds to.
    if (root->kind != static_cast<BYTE>(ItemKind::Computer)) {
        const ItemBytes item = *at;
        ++at;
        std::optional<std::string> host = HostPathOfVirtualItem(*root, item);
        if (!host && at != end)
            host = BoundHostDirOfVirtualItem(*root, item);
        return host ? WindowsPathFromHostPath(*host) : std::nullopt;
    }
    // Computer: the path starts at a mapped drive.
    const std::optional<char> letter = ComputerFolder::DriveLetterOf(*at);
    ++at;
    if (!letter || !DriveHostDir(*letter))
        return std::nullopt;
    return std::string{*letter, ':', '\\'};
}

// Nothing lies below a file: a list with an item after a file's names nothing.
bool passesThroughFile(LPCITEMIDLIST list) {
    bool afterFile = false;
    for (ItemBytes item : ItemRange(list)) {
        if (afterFile)
            return true;
        const std::optional<FileSystemItem> entry = ReadFileSystemItem(item);
        afterFile = entry && !entry->isFolder;
    }
    return false;
}

} // namespace

std::optional<std::string> WindowsPathOfList(LPCITEMIDLIST list) {
    if (!IsWellFormedList(list) || passesThroughFile(list))
        return std::nullopt;
    const ItemRange items(list);
    auto at = items.begin();
    if (at == items.end())
        return std::nullopt;
    std::optional<std::string> path = basePath(at, items.end());
    for (; path && at != items.end(); ++at) {
        const std::optional<FileSystemItem> entry = ReadFileSystemItem(*at);
        if (!entry)
            return std::nullopt;
        if (path->back() != '\\')
            *path += '\\';
        *path += EscapeName(entry->name);
    }
    return path;
}

} // namespace shell

} // namespace shelltree
