#include "shell/virtual/VirtualFolders.h"

#include "shell/virtual/VirtualItemKinds.h"
#include "shell/xdg/Environment.h"
#include "shell/xdg/Trash.h"

#include <sys/stat.h>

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
        // The home trash is local, so looking at the entry itself costs little; a trashed link
        // is not followed, since it may lead anywhere.
        struct stat info;
        const bool isDirectory = lstat(item.filePath.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
        IconName icon = isDirectory ? IconName{"folder", "folder"} : FileIconOf(item.name);
        entries.push_back(
            {.key = std::move(item.id), .name = std::move(item.name), .icon = std::move(icon)});
    }
    return entries;
}

} // namespace shell
