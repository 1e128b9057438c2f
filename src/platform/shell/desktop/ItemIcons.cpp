/*
 * Chooses icon names from the last item of a list and turns them into image list indexes.
 * IconOfList tries the kinds in turn: file-system entry, drive, virtual root item, then an item of
 * a virtual folder. IconIndexOfList takes shorter ways for files and plain folders and leaves the
 * rest to IconOfList.
 */
#include "shell/desktop/ItemIcons.h"

#include "shell/desktop/ComputerFolder.h"
#include "shell/desktop/ItemPaths.h"
#include "shell/desktop/VirtualRootItems.h"
#include "shell/filesystem/FileSystemItem.h"
#include "shell/filesystem/TypedPaths.h"
#include "shell/icons/SystemImageList.h"
#include "shell/icons/UserFolderIcons.h"
#include "shell/items/ItemIdList.h"

namespace shelltree {

namespace shell {

namespace {

IconName plainFolderIcon(bool open) {
    return {open ? "folder-open" : "folder", "folder"};
}

int plainFolderIconIndex(bool open) {
    // The lists keep an icon's index for the life of the process.
    static const int closedIndex = SystemIconIndex(SystemImageList(true), plainFolderIcon(false));
    // Both indexes are looked up at the first call, whichever form it asks for, and reused
    // afterwards.
    static const int openIndex = SystemIconIndex(SystemImageList(true), plainFolderIcon(true));
    return open ? openIndex : closedIndex;
}

} // namespace

IconName IconOfList(LPCITEMIDLIST list, bool open) {
    if (IsEmptyList(list))
        return {"user-desktop", "folder"};
    const ItemBytes last = LastItem(list);
    if (const std::optional<FileSystemItem> entry = ReadFileSystemItem(last)) {
        // The name is tested first, so that paths are worked out only for folders that may be the
        // user's own. If any step gives nothing, the plain folder icon is used.
        if (entry->isFolder) {
            if (MayBeUserFolderName(entry->name))
                if (const std::optional<std::string> path = WindowsPathOfList(list))
                    if (const std::optional<std::string> host = HostPathOfTypedPath(*path))
                        if (std::optional<IconName> icon = UserFolderIcon(*host))
                            return *icon;
            return plainFolderIcon(open);
        }
        return FileIconOf(entry->name);
    }
    if (ComputerFolder::DriveLetterOf(last))
        return {"drive-harddisk", "folder"};
    const std::string_view data = ItemData(last);
    if (data.size() == 1)
        if (const VirtualRootItem* root = FindVirtualRootItem(static_cast<BYTE>(data[0])))
            return {root->iconName(), "folder"};
    if (std::optional<IconName> icon = IconOfVirtualItem(list, open))
        return *icon;
    // The last resort for an item that none of the kinds above recognizes.
    return {"text-x-generic", "text-x-generic"};
}

int IconIndexOfList(LPCITEMIDLIST list, bool open) {
    if (const std::optional<FileSystemItem> entry = ReadFileSystemItem(LastItem(list))) {
        if (!entry->isFolder)
            return FileIconIndex(entry->name);
        // A name that may be a user folder's falls through to the full lookup, since its icon
        // depends on the path.
        if (!MayBeUserFolderName(entry->name))
            return plainFolderIconIndex(open);
    }
    return SystemIconIndex(SystemImageList(true), IconOfList(list, open));
}

} // namespace shell

} // namespace shelltree
