#include "VirtualFolders.h"

#include "Environment.h"
#include "FileRead.h"
#include "Trash.h"
#include "VirtualItemKinds.h"

namespace shell {

namespace {

std::string trashDir() {
    return xdg::TrashDir(xdg::ProcessEnvironment()).value_or("");
}

} // namespace

TrashFolder::TrashFolder() : VirtualFolder(KindByte(VirtualKind::TrashEntry)) {}

bool TrashFolder::IsFull() {
    const std::string dir = trashDir();
    return !dir.empty() && xdg::TrashIsFull(dir);
}

std::string TrashFolder::sourceKey() const {
    return "trash:" + trashDir();
}

std::vector<VirtualEntry> TrashFolder::readEntries() const {
    const std::string dir = trashDir();
    std::vector<VirtualEntry> entries;
    if (dir.empty())
        return entries;
    for (xdg::TrashItem& item : xdg::ListTrash(dir)) {
        // The home trash is local, so looking at the entry's kind costs little.
        IconName icon =
            xdg::IsDirectory(item.filePath) ? IconName{"folder", "folder"} : FileIconOf(item.name);
        entries.push_back({std::move(item.id),
                           std::move(item.name),
                           std::move(icon),
                           {},
                           std::nullopt,
                           false,
                           false});
    }
    return entries;
}

} // namespace shell
