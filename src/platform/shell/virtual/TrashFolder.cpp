#include "shell/virtual/VirtualFolders.h"

#include "shell/filesystem/FileSystemFolder.h"
#include "shell/host/Paths.h"
#include "shell/virtual/VirtualItemKinds.h"
#include "shell/xdg/Environment.h"
#include "shell/xdg/SystemTables.h"
#include "shell/xdg/Trash.h"

#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace shelltree {

namespace shell {

namespace {

std::string homeTrashDir() {
    return xdg::TrashDir(xdg::ProcessEnvironment()).value_or("");
}

// Every trash of the user, the home trash first, each directory once however it is reached.
// Network mounts are never looked at for one.
std::vector<std::string> trashDirs() {
    std::vector<std::string> dirs;
    std::set<std::pair<dev_t, ino_t>> seen;
    const auto add = [&](std::string dir) {
        struct stat info;
        if (stat(dir.c_str(), &info) == 0 && !seen.emplace(info.st_dev, info.st_ino).second)
            return;
        dirs.push_back(std::move(dir));
    };
    if (std::string home = homeTrashDir(); !home.empty())
        add(std::move(home));
    const std::shared_ptr<const xdg::MountedFileSystems> mounts = xdg::CurrentMounts();
    const uid_t uid = getuid();
    for (const std::string& topDir : mounts->local)
        if (!xdg::LiesOnNetworkMount(topDir, mounts->network))
            for (std::string& dir : xdg::TopDirTrashDirs(topDir, uid))
                add(std::move(dir));
    return dirs;
}

// An item's key: the entry's name in files/ (which holds no "/"), "/", then its trash directory.
std::string entryKey(const std::string& trashDir, const std::string& id) {
    return id + '/' + trashDir;
}

std::string trashedPathOf(std::string_view key) {
    const std::size_t slash = key.find('/');
    return host::JoinPath(host::JoinPath(key.substr(slash + 1), "files"), key.substr(0, slash));
}

} // namespace

TrashFolder::TrashFolder() : VirtualFolder(KindByte(VirtualKind::TrashEntry)) {}

bool TrashFolder::IsFull() {
    for (const std::string& dir : trashDirs())
        if (xdg::TrashIsFull(dir))
            return true;
    return false;
}

std::string TrashFolder::sourceKey() const {
    return "trash:" + homeTrashDir();
}

std::vector<VirtualEntry> TrashFolder::readEntries() const {
    std::vector<VirtualEntry> entries;
    for (const std::string& dir : trashDirs())
        for (xdg::TrashItem& item : xdg::ListTrash(dir)) {
            // The trashes are local, so looking at the entry itself costs little; a trashed link
            // is not followed, since it may lead anywhere.
            struct stat info;
            const bool isDirectory =
                lstat(item.filePath.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
            VirtualEntry entry{.key = entryKey(dir, item.id),
                               .name = std::move(item.name),
                               .isFolder = isDirectory,
                               .readOnly = true};
            if (isDirectory) {
                entry.icon = {"folder", "folder"};
                entry.openIcon = "folder-open";
            } else {
                entry.icon = FileIconOf(entry.name);
            }
            entries.push_back(std::move(entry));
        }
    return entries;
}

std::vector<std::string> TrashFolder::sourceFiles() const {
    // A trashed or restored entry changes both directories of its trash.
    std::vector<std::string> files;
    for (const std::string& dir : trashDirs()) {
        files.push_back(host::JoinPath(dir, "info"));
        files.push_back(host::JoinPath(dir, "files"));
    }
    return files;
}

HRESULT TrashFolder::bindEntry(const VirtualEntry& entry, ComPtr<IShellFolder>& folder) {
    if (!entry.isFolder)
        return E_INVALIDARG;
    folder = MakeCounted<FileSystemFolder>(trashedPathOf(entry.key));
    return S_OK;
}

} // namespace shell

} // namespace shelltree
