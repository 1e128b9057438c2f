/*
 * Measures, cuts and builds item lists. A run is items back to back; a list is a run followed by a
 * zero count. The readers walk a list through its counts and return views into it, while the
 * builders copy runs into memory from the process allocator and add the terminator, so a new list
 * shares no bytes with its sources.
 */
#include "shell/items/ItemIdList.h"

#include "shell/items/ShellAllocator.h"

#include <cstring>

namespace shelltree {

namespace shell {

namespace {

void* allocate(std::size_t size) {
    return ProcessAllocator().Alloc(size);
}

} // namespace

std::size_t ItemCount(LPCITEMIDLIST list) {
    std::size_t count = 0;
    for ([[maybe_unused]] ItemBytes item : ItemRange(list))
        ++count;
    return count;
}

bool IsWellFormedList(LPCITEMIDLIST list) {
    if (!list)
        return true;
    const auto* at = reinterpret_cast<const BYTE*>(list);
    while (!IsListEnd(at))
        at = NextItem(at);
    // The walk also stops at a count of 1, which is broken; only 0 is the terminator.
    return ItemSize(at) == 0;
}

ItemBytes LastItem(LPCITEMIDLIST list, std::size_t* offset) {
    ItemBytes last;
    // Counts lead forward only, so the last item is found by walking the whole list. For items of
    // 4 and 6 bytes the offset is 4.
    for (ItemBytes item : ItemRange(list))
        last = item;
    if (offset)
        *offset = last.empty() ? 0 : last.data() - reinterpret_cast<const BYTE*>(list);
    return last;
}

std::string_view FirstItems(LPCITEMIDLIST list, std::size_t count) {
    std::size_t size = 0;
    for (ItemBytes item : ItemRange(list)) {
        // Tested before the item is added, so a count of 0 takes nothing. For items of 4, 6 and 8
        // bytes, a count of 2 stops at the third with a size of 10.
        if (count-- == 0)
            break;
        size += item.size();
    }
    return {reinterpret_cast<const char*>(list), size};
}

bool AppendItem(std::string& items, std::string_view data) {
    const std::size_t size = sizeof(WORD) + data.size();
    // The count includes its own two bytes, so at most 65533 bytes of data fit. A refusal leaves
    // the run as it was.
    if (size > 0xFFFF)
        return false;
    const WORD count = static_cast<WORD>(size);
    items.append(reinterpret_cast<const char*>(&count), sizeof count);
    items += data;
    return true;
}

LPITEMIDLIST NewList(std::string_view items) {
    auto* bytes = static_cast<BYTE*>(allocate(items.size() + sizeof(WORD)));
    if (!bytes)
        return nullptr;
    // An empty view may hold a null pointer, which memcpy must not be given even for zero bytes.
    if (!items.empty())
        std::memcpy(bytes, items.data(), items.size());
    // Written byte by byte because a run of odd length leaves the terminator unaligned.
    bytes[items.size()] = bytes[items.size() + 1] = 0;
    return reinterpret_cast<LPITEMIDLIST>(bytes);
}

LPITEMIDLIST NewJoinedList(std::string_view headItems, LPCITEMIDLIST tail) {
    const std::size_t headSize = headItems.size();
    // A null tail has no items, so the result is then a copy of the head alone.
    const std::string_view tailItems = ItemsOf(tail);
    const std::size_t tailSize = tailItems.size();
    auto* bytes = static_cast<BYTE*>(allocate(headSize + tailSize + sizeof(WORD)));
    if (!bytes)
        return nullptr;
    if (headSize)
        std::memcpy(bytes, headItems.data(), headSize);
    if (tailSize)
        std::memcpy(bytes + headSize, tailItems.data(), tailSize);
    bytes[headSize + tailSize] = bytes[headSize + tailSize + 1] = 0;
    return reinterpret_cast<LPITEMIDLIST>(bytes);
}

// Must be the same allocator that allocate draws from; a ListCopy's bytes do not belong here.
void FreeList(LPITEMIDLIST list) {
    ProcessAllocator().Free(list);
}

} // namespace shell

} // namespace shelltree
