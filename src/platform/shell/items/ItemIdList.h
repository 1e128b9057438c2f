// Walking and building item ID lists: the one toolkit for them, so that no unit walks counts by
// hand. Every list built here comes from the counted allocator but ListCopy's, which lives in its
// own bytes. A walk ends at the terminator or at a count too small to count itself.
#pragma once

#include "winapi/ShlObj.h"

#include <cstddef>
#include <cstring>
#include <limits>
#include <span>
#include <string>
#include <string_view>

namespace shelltree {

namespace shell {

// The bytes of one item, its count included.
using ItemBytes = std::span<const BYTE>;

inline WORD ItemSize(const BYTE* item) {
    WORD size;
    std::memcpy(&size, item, sizeof size); // items are unaligned
    return size;
}
// A count too small to count itself ends a walk as the terminator does: stepping over it would
// take the next count from inside this one, and could leave the list.
inline bool IsListEnd(const BYTE* item) {
    return ItemSize(item) < sizeof(WORD);
}
inline const BYTE* NextItem(const BYTE* item) {
    return item + ItemSize(item);
}
// The item's data: the bytes after its count.
inline std::string_view ItemData(ItemBytes item) {
    if (item.size() < sizeof(WORD))
        return {};
    return {reinterpret_cast<const char*>(item.data()) + sizeof(WORD), item.size() - sizeof(WORD)};
}

// The items of a list, walked in place; a null list has none.
class ItemRange {
public:
    explicit ItemRange(LPCITEMIDLIST list) : first_(reinterpret_cast<const BYTE*>(list)) {}

    class Iterator {
    public:
        explicit Iterator(const BYTE* at) : at_(at) {}
        ItemBytes operator*() const { return {at_, ItemSize(at_)}; }
        Iterator& operator++() {
            at_ = NextItem(at_);
            return *this;
        }
        bool operator==(const Iterator& other) const {
            return at_ == other.at_ || (isEnd() && other.isEnd());
        }

    private:
        bool isEnd() const { return !at_ || IsListEnd(at_); }
        const BYTE* at_;
    };

    Iterator begin() const { return Iterator(first_); }
    Iterator end() const { return Iterator(nullptr); }

private:
    const BYTE* first_;
};

std::size_t ItemCount(LPCITEMIDLIST list);
// False when a walk of the list stops at a broken count rather than at the terminator; a null list
// has no items and is well formed.
bool IsWellFormedList(LPCITEMIDLIST list);
// Inline: sorting a folder calls these millions of times.
inline bool IsEmptyList(LPCITEMIDLIST list) {
    return !list || IsListEnd(reinterpret_cast<const BYTE*>(list));
}
// The list that starts after the first item (a list of its own, sharing the terminator).
inline LPCITEMIDLIST RestOfList(LPCITEMIDLIST list) {
    return reinterpret_cast<LPCITEMIDLIST>(NextItem(reinterpret_cast<const BYTE*>(list)));
}
inline ItemBytes FirstItem(LPCITEMIDLIST list) {
    if (IsEmptyList(list))
        return {};
    const auto* first = reinterpret_cast<const BYTE*>(list);
    return {first, ItemSize(first)};
}
// The last item and its byte offset from the start of the list; an empty span for an empty list.
ItemBytes LastItem(LPCITEMIDLIST list, std::size_t* offset = nullptr);
// The bytes of an item made in a string (AppendItem).
inline ItemBytes ItemBytesOf(std::string_view item) {
    return {reinterpret_cast<const BYTE*>(item.data()), item.size()};
}

// The run of the list's first `count` items (all of them when it has fewer), without the
// terminator: a view into the list, which starts where the list does.
std::string_view FirstItems(LPCITEMIDLIST list, std::size_t count);
// The run of all the list's items, without the terminator.
inline std::string_view ItemsOf(LPCITEMIDLIST list) {
    return FirstItems(list, std::numeric_limits<std::size_t>::max());
}
// The rest of the list after a run that FirstItems gave: a list of its own, sharing the
// terminator.
inline LPCITEMIDLIST ListAfter(std::string_view firstItems) {
    return reinterpret_cast<LPCITEMIDLIST>(firstItems.data() + firstItems.size());
}

// A run of items, or one item, as a list in bytes of its own, to lend to a folder for a call.
class ListCopy {
public:
    // A run as FirstItems or AppendItem give it; the terminator is added.
    explicit ListCopy(std::string_view items) : bytes_(items) { bytes_.append(sizeof(WORD), '\0'); }
    explicit ListCopy(ItemBytes item)
        : ListCopy(std::string_view(reinterpret_cast<const char*>(item.data()), item.size())) {}

    LPCITEMIDLIST get() const { return reinterpret_cast<LPCITEMIDLIST>(bytes_.data()); }

private:
    std::string bytes_;
};

// Appends an item with this data (its count first) to a run of items; false when the data does not
// fit in one item.
bool AppendItem(std::string& items, std::string_view data);
// A new list of a run of items (the terminator is added), which the caller owns; null when out of
// memory.
LPITEMIDLIST NewList(std::string_view items);
// A new list of a run of items, then the items of the lent tail, which the caller owns; null when
// out of memory.
LPITEMIDLIST NewJoinedList(std::string_view headItems, LPCITEMIDLIST tail);
// Takes a list of the counted allocator over and gives it back.
void FreeList(LPITEMIDLIST list);

} // namespace shell

} // namespace shelltree
