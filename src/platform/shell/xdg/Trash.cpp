#include "Trash.h"

#include "BaseDirs.h"
#include "FileRead.h"
#include "Limits.h"
#include "Text.h"
#include "TrashInfo.h"

#include <algorithm>
#include <dirent.h>
#include <memory>

namespace xdg {

namespace {

// Info files are a few lines; anything larger is not one.
constexpr std::size_t kMaxTrashInfoBytes = 64u << 10;

struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};
using DirHandle = std::unique_ptr<DIR, DirCloser>;

// Calls visit(name) for each entry but "." and ".." until it returns false.
template <typename Visit> void ForEachEntry(const std::string& dir, Visit visit) {
    DirHandle handle(::opendir(dir.c_str()));
    if (!handle)
        return;
    while (const dirent* entry = ::readdir(handle.get())) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        if (!visit(name))
            return;
    }
}

TrashItem MakeItem(const std::string& trashDir, std::string id) {
    TrashItem item;
    item.filePath = JoinPath(JoinPath(trashDir, "files"), id);
    const std::string infoPath = JoinPath(JoinPath(trashDir, "info"), id + ".trashinfo");
    if (std::optional<std::string> text = ReadRegularFile(infoPath, kMaxTrashInfoBytes))
        if (std::optional<TrashInfo> info = ParseTrashInfo(*text)) {
            item.originalPath = std::move(info->path);
            item.deletionDate = std::move(info->deletionDate);
        }
    std::string name = BaseName(item.originalPath);
    item.name = IsValidName(name) && name != "/" ? std::move(name) : id;
    item.id = std::move(id);
    return item;
}

} // namespace

std::optional<std::string> TrashDir(const Environment& env) {
    if (std::optional<std::string> data = DataHome(env))
        return JoinPath(*data, "Trash");
    return std::nullopt;
}

std::vector<TrashItem> ListTrash(const std::string& trashDir) {
    std::vector<std::string> ids;
    ForEachEntry(JoinPath(trashDir, "files"), [&](std::string_view name) {
        ids.emplace_back(name);
        return ids.size() < kMaxItems;
    });
    std::sort(ids.begin(), ids.end());
    std::vector<TrashItem> items;
    items.reserve(ids.size());
    for (std::string& id : ids)
        items.push_back(MakeItem(trashDir, std::move(id)));
    return items;
}

bool TrashIsFull(const std::string& trashDir) {
    bool full = false;
    ForEachEntry(JoinPath(trashDir, "files"), [&](std::string_view) {
        full = true;
        return false;
    });
    return full;
}

} // namespace xdg
