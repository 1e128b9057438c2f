#include "shell/icons/SystemImageList.h"

#include <mutex>
#include <unordered_map>
#include <vector>

struct _IMAGELIST {
    explicit _IMAGELIST(int size) : iconSize(size) {}

    const int iconSize;
};

namespace {

_IMAGELIST smallList(16);
_IMAGELIST largeList(32);

// The two lists hold the same icons at the same indexes, in two sizes: an index that one lookup
// gave names the same icon in whichever list a view draws from.
struct SystemIcons {
    std::mutex mutex;
    std::vector<shell::IconName> icons;
    std::unordered_map<std::string, int> indexOfName;
};
SystemIcons systemIcons;

// Only the two system lists exist; any other handle is treated as no list.
_IMAGELIST* knownList(HIMAGELIST list) {
    return list == &smallList || list == &largeList ? list : nullptr;
}

// One name of the icon at index in a system list; the empty text for anything else.
std::string iconNameAt(HIMAGELIST list, int index, std::string shell::IconName::*which) {
    if (!knownList(list))
        return {};
    std::lock_guard lock(systemIcons.mutex);
    if (index < 0 || index >= static_cast<int>(systemIcons.icons.size()))
        return {};
    return systemIcons.icons[index].*which;
}

} // namespace

namespace shell {

HIMAGELIST SystemImageList(bool small) {
    return small ? &smallList : &largeList;
}

int SystemIconIndex(HIMAGELIST list, const IconName& icon) {
    if (!knownList(list))
        return -1;
    std::lock_guard lock(systemIcons.mutex);
    const auto [at, added] =
        systemIcons.indexOfName.try_emplace(icon.name, static_cast<int>(systemIcons.icons.size()));
    if (added)
        systemIcons.icons.push_back(icon);
    return at->second;
}

std::string SystemIconFallbackName(HIMAGELIST list, int index) {
    return iconNameAt(list, index, &IconName::fallback);
}

} // namespace shell

int ImageList_GetImageCount(HIMAGELIST himl) {
    if (!knownList(himl))
        return 0;
    std::lock_guard lock(systemIcons.mutex);
    return static_cast<int>(systemIcons.icons.size());
}

std::string ImageList_GetIconName(HIMAGELIST himl, int index) {
    return iconNameAt(himl, index, &shell::IconName::name);
}

int ImageList_GetIconSize(HIMAGELIST himl) {
    const _IMAGELIST* known = knownList(himl);
    return known ? known->iconSize : 0;
}
