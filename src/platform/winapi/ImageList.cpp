#include "winapi/CommCtrl.h"

#include <memory>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace shelltree {

struct _IMAGELIST {
    struct Icon {
        std::string name;
        std::string fallback;
    };

    explicit _IMAGELIST(int size) : iconSize(size) {}

    const int iconSize;
    std::vector<Icon> icons;
    std::unordered_map<std::string, int> indexOfName;
};

namespace {

// Every list that is alive, so that a handle is looked up before it is used: a stale or made-up
// handle names no list instead of memory that is not one. One lock serves all lists.
struct LiveLists {
    std::mutex mutex;
    std::unordered_set<HIMAGELIST> lists;
};

LiveLists& live() {
    static LiveLists lists;
    return lists;
}

// The list, or nullptr when the handle names none; called with the lock held.
_IMAGELIST* listOf(HIMAGELIST himl) {
    return live().lists.contains(himl) ? himl : nullptr;
}

// One name of the icon at the index; the empty text for no list or no such index.
std::string iconNameAt(HIMAGELIST himl, int index, std::string _IMAGELIST::Icon::*which) {
    std::lock_guard lock(live().mutex);
    const _IMAGELIST* list = listOf(himl);
    if (!list || index < 0 || index >= static_cast<int>(list->icons.size()))
        return {};
    return list->icons[index].*which;
}

} // namespace

HIMAGELIST ImageList_Create(int iconSize) {
    if (iconSize <= 0)
        return nullptr;
    auto list = std::make_unique<_IMAGELIST>(iconSize);
    std::lock_guard lock(live().mutex);
    live().lists.insert(list.get());
    return list.release(); // owned by the caller, through the handle
}

BOOL ImageList_Destroy(HIMAGELIST himl) {
    std::lock_guard lock(live().mutex);
    if (!live().lists.erase(himl))
        return FALSE;
    delete himl;
    return TRUE;
}

int ImageList_AddIconName(HIMAGELIST himl, const std::string& name, const std::string& fallback) {
    std::lock_guard lock(live().mutex);
    _IMAGELIST* list = listOf(himl);
    if (!list)
        return -1;
    const auto [at, added] =
        list->indexOfName.try_emplace(name, static_cast<int>(list->icons.size()));
    if (added)
        list->icons.push_back({name, fallback});
    return at->second;
}

int ImageList_GetImageCount(HIMAGELIST himl) {
    std::lock_guard lock(live().mutex);
    const _IMAGELIST* list = listOf(himl);
    return list ? static_cast<int>(list->icons.size()) : 0;
}

std::string ImageList_GetIconName(HIMAGELIST himl, int index) {
    return iconNameAt(himl, index, &_IMAGELIST::Icon::name);
}

std::string ImageList_GetIconFallbackName(HIMAGELIST himl, int index) {
    return iconNameAt(himl, index, &_IMAGELIST::Icon::fallback);
}

int ImageList_GetIconSize(HIMAGELIST himl) {
    std::lock_guard lock(live().mutex);
    const _IMAGELIST* list = listOf(himl);
    return list ? list->iconSize : 0;
}

} // namespace shelltree
