/*
 * Lays out item ID lists byte by byte and takes them apart again. An item begins with a
 * little-endian 16-bit count that includes its own two bytes, and a list is items back to back
 * followed by a zero count. AllocateList writes that layout for the other list makers, except
 * MakeBlock, which copies raw bytes.
 */
#include "support/ItemLists.h"

#include "shell/items/ItemIdList.h"

#include <algorithm>
#include <cstring>

namespace shelltree {

namespace support {

ComPtr<IMalloc> InstalledAllocator() {
    IMalloc* malloc = nullptr;
    SHGetMalloc(&malloc);
    // SHGetMalloc returns a reference that the caller must release, so it is adopted rather than
    // counted again.
    return ComPtr<IMalloc>::adopt(malloc);
}

ItemBytes Item(std::string_view data) {
    // "abc" gives count 5 and the bytes 05 00 61 62 63. The data may be at most 65533 bytes, or
    // the count no longer fits 16 bits.
    ItemBytes item = ItemOfCount(static_cast<std::uint16_t>(data.size() + 2));
    std::copy(data.begin(), data.end(), item.begin() + 2);
    return item;
}

ItemBytes ItemOfCount(std::uint16_t count, BYTE fill) {
    // At least two bytes are kept, so the malformed counts 0 and 1 can be written as well.
    ItemBytes item(std::max<std::uint16_t>(count, 2), fill);
    item[0] = static_cast<BYTE>(count & 0xFF);
    item[1] = static_cast<BYTE>(count >> 8);
    return item;
}

ItemBytes NamedItem(std::string_view name) {
    std::string data(name);
    data.push_back('\0');
    return Item(data);
}

// Runs when an OwnedList is made from a raw pointer, so the list must be wrapped while its own
// allocator is still installed.
AllocatorFree::AllocatorFree() : allocator(InstalledAllocator()) {}

void AllocatorFree::operator()(ITEMIDLIST* pidl) const {
    allocator->Free(pidl);
}

PItemIDList AllocateList(const std::vector<ItemBytes>& items) {
    // The initial 2 is the terminator: one NamedItem("a") of 4 bytes makes a block of 6. Real
    // vector sizes are added, not the stored counts, which may be malformed.
    std::size_t size = 2;
    for (const ItemBytes& item : items)
        size += item.size();
    auto* block = static_cast<BYTE*>(InstalledAllocator()->Alloc(size));
    BYTE* out = block;
    for (const ItemBytes& item : items)
        out = static_cast<BYTE*>(std::memcpy(out, item.data(), item.size())) + item.size();
    out[0] = 0;
    out[1] = 0;
    return reinterpret_cast<PItemIDList>(block);
}

OwnedList MakeList(const std::vector<ItemBytes>& items) {
    return OwnedList(AllocateList(items));
}

OwnedList MakeBlock(const std::vector<BYTE>& bytes) {
    auto* block = static_cast<BYTE*>(InstalledAllocator()->Alloc(bytes.size()));
    std::copy(bytes.begin(), bytes.end(), block);
    return OwnedList(reinterpret_cast<PItemIDList>(block));
}

OwnedList MakeListOfLength(int count) {
    std::vector<ItemBytes> items;
    for (int i = 0; i < count; ++i)
        items.push_back(ItemOfCount(3, static_cast<BYTE>(i)));
    return MakeList(items);
}

OwnedList JoinLists(LPCITEMIDLIST head, LPCITEMIDLIST tail) {
    std::vector<ItemBytes> items = ListItems(head);
    const std::vector<ItemBytes> tailItems = ListItems(tail);
    items.insert(items.end(), tailItems.begin(), tailItems.end());
    return MakeList(items);
}

std::string ListBytes(LPCITEMIDLIST pidl) {
    return std::string(shell::ItemsOf(pidl));
}

std::vector<ItemBytes> ListItems(LPCITEMIDLIST pidl) {
    std::vector<ItemBytes> items;
    for (const shell::ItemBytes item : shell::ItemRange(pidl))
        items.emplace_back(item.begin(), item.end());
    return items;
}

std::vector<ItemBytes> NamedItems(std::string_view path) {
    std::vector<ItemBytes> items;
    // For "A\B" at goes 0, 2, 4 and two names result. The <= lets a trailing backslash yield a
    // last, empty name.
    for (std::size_t at = 0; !path.empty() && at <= path.size();) {
        const std::size_t end = std::min(path.find('\\', at), path.size());
        items.push_back(NamedItem(path.substr(at, end - at)));
        at = end + 1;
    }
    return items;
}

std::string ItemNames(LPCITEMIDLIST pidl) {
    std::string path;
    for (const shell::ItemBytes item : shell::ItemRange(pidl)) {
        const std::string_view data = shell::ItemData(item);
        path.append(data.substr(0, data.find('\0'))).push_back('\\');
    }
    // Each name was followed by a backslash, so the last one is dropped; an empty list has none.
    if (!path.empty())
        path.pop_back();
    return path;
}

} // namespace support

} // namespace shelltree
