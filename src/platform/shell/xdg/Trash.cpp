/*
 * Locates the user's trash directories and turns their entries into items to show. The home trash
 * is derived from the environment, the others from a mount's top directory and a user id; any such
 * path can then be listed or tested for being full. The entries of files/ decide what is an item,
 * while the info files only add the original path and the date.
 */
#include "shell/xdg/Trash.h"

#include "shell/host/FileRead.h"
#include "shell/host/Limits.h"
#include "shell/host/Paths.h"
#include "shell/xdg/BaseDirs.h"
#include "shell/xdg/NameChecks.h"
#include "shell/xdg/ParsedFile.h"
#include "shell/xdg/TrashInfo.h"

#include <algorithm>
#include <sys/stat.h>

namespace shelltree {

namespace xdg {

namespace {

// Info files are a few lines; anything larger is not one.
constexpr std::size_t kMaxTrashInfoBytes = 64u << 10;
// Tens of thousands of usual info files; a few hostile ones push the others out.
constexpr std::size_t kKeptTrashInfoBytes = 8u << 20;

// Shared by every trash that is listed: the static reader is keyed by the full info path, so equal
// ids in two trashes do not mix. A failed read leaves the original path and the date empty, and
// the name falls back to the id.
TrashItem MakeItem(const std::string& trashDir, std::string id) {
    TrashItem item;
    item.filePath = host::JoinPath(host::JoinPath(trashDir, "files"), id);
    const std::string infoPath =
        host::JoinPath(host::JoinPath(trashDir, "info"), id + ".trashinfo");
    static ParsedFiles<std::optional<TrashInfo>> infoFiles(kMaxTrashInfoBytes, kKeptTrashInfoBytes);
    if (std::optional<TrashInfo> info = infoFiles.Read(infoPath, {}, ParseTrashInfo)) {
        item.originalPath = std::move(info->path);
        item.deletionDate = std::move(info->deletionDate);
    }
    std::string name = host::BaseName(item.originalPath);
    // "/", "." and ".." name no entry of their own; shown, they would read as other folders.
    const bool ownName = IsValidName(name) && name != "/" && name != "." && name != "..";
    // The id is copied here when it serves as the name, so it may be moved into the item only
    // afterwards.
    item.name = ownName ? std::move(name) : id;
    item.id = std::move(id);
    return item;
}

} // namespace

std::optional<std::string> TrashDir(const Environment& env) {
    if (std::optional<std::string> data = DataHome(env))
        return host::JoinPath(*data, "Trash");
    return std::nullopt;
}

std::optional<std::string> PlacedTrashDir(const Environment& env) {
    const std::optional<std::string> data = DataHome(env);
    if (!data)
        return std::nullopt;
    const std::optional<std::string> home = Home(env);
    const bool inHome = home && data->starts_with(host::JoinPath(*home, ""));
    // The data home may still be missing if it lies below an existing home folder, since it can be
    // made there later.
    if (!host::IsDirectory(*data) && !(inHome && host::IsDirectory(*home)))
        return std::nullopt;
    return TrashDir(env);
}

std::vector<std::string> TopDirTrashDirs(const std::string& topDir, uid_t uid) {
    // lstat does not follow a symbolic link, so a link to a directory fails S_ISDIR. A required
    // mode of 0 asks for no permission bit.
    const auto isRealDirectory = [](const std::string& path, mode_t required) {
        struct stat info {};
        return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
               (info.st_mode & required) == required;
    };
    std::vector<std::string> dirs;
    const std::string shared = host::JoinPath(topDir, ".Trash");
    // Without the sticky bit any user could take another's entries: the directory is not used.
    if (std::string own = host::JoinPath(shared, std::to_string(uid));
        isRealDirectory(shared, S_ISVTX) && isRealDirectory(own, 0))
        dirs.push_back(std::move(own));
    // Tested whatever the shared directory gave, so user 1000 can get both .Trash/1000 and
    // .Trash-1000, in that order.
    if (std::string own = host::JoinPath(topDir, ".Trash-" + std::to_string(uid));
        isRealDirectory(own, 0))
        dirs.push_back(std::move(own));
    return dirs;
}

std::vector<TrashItem> ListTrash(const std::string& trashDir) {
    std::vector<std::string> ids = host::ListDirectory(host::JoinPath(trashDir, "files"));
    std::sort(ids.begin(), ids.end());
    std::vector<TrashItem> items;
    items.reserve(ids.size());
    for (std::string& id : ids)
        items.push_back(MakeItem(trashDir, std::move(id)));
    return items;
}

bool TrashIsFull(const std::string& trashDir) {
    // Info files are not consulted, so an entry without one still makes the trash full.
    return !host::ListDirectory(host::JoinPath(trashDir, "files"), 1).empty();
}

} // namespace xdg

} // namespace shelltree
