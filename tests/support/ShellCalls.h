// Short forms of the shell calls, made as a caller makes them and read back as a caller reads
// them, for tests on whichever namespace is installed.
#pragma once

#include "support/ItemLists.h"
#include "winapi/ComPtr.h"
#include "winapi/ShlObj.h"

#include <string>
#include <string_view>
#include <vector>

namespace shelltree {

namespace support {

using Texts = std::vector<std::string>;

ComPtr<IShellFolder> Desktop();

// A list or the status that said why there is none.
struct Parsed {
    HRESULT status;
    OwnedList list;
};
Parsed Parse(IShellFolder* folder, std::string_view ansiPath);
Parsed ParseWide(IShellFolder* folder, std::u16string wide);
// The installed desktop's list for a path that must parse.
OwnedList ParsedPath(std::string_view ansiPath);

// The list of a special folder, or none with the status.
struct Located {
    HRESULT status;
    OwnedList list;
};
Located Locate(int csidl);

ComPtr<IShellFolder> Bind(IShellFolder* folder, LPCITEMIDLIST list);

// Every item one enumeration hands over, or an empty list and the failure status.
struct Listing {
    HRESULT status;
    std::vector<OwnedList> items;
};
Listing Enumerate(IShellFolder* folder, SHCONTF flags);
// Sorts items of the folder in the order its CompareIDs gives.
void SortInFolderOrder(IShellFolder* folder, std::vector<OwnedList>& items);
// The names of the items one enumeration hands over, in the folder's order, with its status.
struct SortedNames {
    HRESULT status;
    Texts names;
};
SortedNames SortedListing(IShellFolder* folder, SHCONTF flags);

// The name GetDisplayNameOf gives, read as a caller reads it (a wide one freed); "<failed>" when
// the call fails.
std::string DisplayName(IShellFolder* folder, LPCITEMIDLIST list, SHGDNF flags = SHGDN_NORMAL);
std::vector<std::string> Names(IShellFolder* folder, const std::vector<OwnedList>& items);
SFGAOF Attributes(IShellFolder* folder, LPCITEMIDLIST list, SFGAOF asked);
// Expects the item of the folder to parse back from the names it gives for parsing: the desktop's
// name of its absolute list to that list, and its folder's name of it to the item itself.
void ExpectParsesBack(IShellFolder* folder, LPCITEMIDLIST item, LPCITEMIDLIST absolute);
// The path SHGetPathFromIDListA writes, or "<none>" when it reports that there is none.
std::string PathOf(LPCITEMIDLIST list);
// The icon name SHGetFileInfoA gives the absolute list, or "<no icon>".
std::string IconNameOf(LPCITEMIDLIST list, bool open = false);

} // namespace support

} // namespace shelltree
