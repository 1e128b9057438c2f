// Item ID lists for tests: built from bytes into blocks of exactly their size from the installed
// namespace's allocator, so that a sanitizer catches any read past a list's terminator; owned
// until they go back to the allocator they came from; and read back as bytes or items.
#pragma once

#include "winapi/ComPtr.h"
#include "winapi/ShlObj.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace shelltree {

namespace support {

// The allocator of the installed namespace, as SHGetMalloc gives it.
ComPtr<IMalloc> InstalledAllocator();

// One whole item: its 16-bit count, then the data.
using ItemBytes = std::vector<BYTE>;

// An item whose data are the given bytes; the count is data + 2.
ItemBytes Item(std::string_view data);
// An item of the given count whose data bytes are all fill.
ItemBytes ItemOfCount(std::uint16_t count, BYTE fill = 'x');
// The item that names a child: its name and a NUL, so a display name can point into it.
ItemBytes NamedItem(std::string_view name);

// Holds the allocator installed when the list was taken over, so that a list made before a
// namespace is installed or taken out still goes back where it came from.
struct AllocatorFree {
    AllocatorFree();
    void operator()(ITEMIDLIST* pidl) const;

    ComPtr<IMalloc> allocator;
};
// A list owned by the test, given back to its allocator when it goes.
using OwnedList = std::unique_ptr<ITEMIDLIST, AllocatorFree>;

// A new list of the items and a terminator, allocated exactly so large.
OwnedList MakeList(const std::vector<ItemBytes>& items);
// The same, handed over raw for code that takes ownership; the caller releases it.
PItemIDList AllocateList(const std::vector<ItemBytes>& items);
// A block of exactly these bytes, with no terminator added: for lists cut short.
OwnedList MakeBlock(const std::vector<BYTE>& bytes);
// A list of count distinct items of three bytes each (the data byte is the index modulo 256).
OwnedList MakeListOfLength(int count);
// The items of head, then those of tail, in a new list.
OwnedList JoinLists(LPCITEMIDLIST head, LPCITEMIDLIST tail);

// The bytes of the list's items, terminator excluded, for byte-for-byte comparisons; none for a
// null list.
std::string ListBytes(LPCITEMIDLIST pidl);
// The items of the list, terminator excluded.
std::vector<ItemBytes> ListItems(LPCITEMIDLIST pidl);

// The named items a path of names spells, one NamedItem for each name of "A\\B"; none for "".
std::vector<ItemBytes> NamedItems(std::string_view path);
// The path of names a list of named items spells, "A\\B"; "" for an empty list.
std::string ItemNames(LPCITEMIDLIST pidl);

} // namespace support

} // namespace shelltree
