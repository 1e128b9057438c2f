#include "shell/icons/SystemImageList.h"

#include <mutex>

namespace shelltree {

namespace {

// The two lists hold the same icons at the same indexes, in two sizes: an index that one lookup
// gave names the same icon in whichever list a view draws from. So every icon goes into both,
// under one lock.
struct SystemLists {
    SystemLists() : small(ImageList_Create(16)), large(ImageList_Create(32)) {}
    ~SystemLists() {
        ImageList_Destroy(small);
        ImageList_Destroy(large);
    }
    SystemLists(const SystemLists&) = delete;
    SystemLists& operator=(const SystemLists&) = delete;

    const HIMAGELIST small;
    const HIMAGELIST large;
    std::mutex adding;
};

SystemLists& systemLists() {
    static SystemLists lists;
    return lists;
}

} // namespace

namespace shell {

HIMAGELIST SystemImageList(bool small) {
    return small ? systemLists().small : systemLists().large;
}

int SystemIconIndex(HIMAGELIST list, const IconName& icon) {
    SystemLists& lists = systemLists();
    if (list != lists.small && list != lists.large)
        return -1;
    std::lock_guard lock(lists.adding);
    const int index = ImageList_AddIconName(lists.small, icon.name, icon.fallback);
    ImageList_AddIconName(lists.large, icon.name, icon.fallback);
    return index;
}

} // namespace shell

} // namespace shelltree
