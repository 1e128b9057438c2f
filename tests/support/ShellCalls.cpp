/*
 * Wraps the shell's COM calls and checks their contracts on the way, so a test gets plain values
 * and a broken out-parameter fails it at once. Lists that come back go straight into OwnedList,
 * and names are turned into ANSI strings whichever STRRET form carried them. The usual path is
 * Desktop, then Parse to get a list, Bind to get its folder, and Enumerate or SortedListing to
 * read it. Failures of the naming and icon calls come back as bracketed texts such as "<failed>",
 * which show up readably in a comparison.
 */
#include "support/ShellCalls.h"

#include "shell/items/ItemIdList.h"
#include "winapi/CommCtrl.h"
#include "winapi/TextConv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace shelltree {

namespace support {

ComPtr<IShellFolder> Desktop() {
    ComPtr<IShellFolder> desktop;
    EXPECT_EQ(SHGetDesktopFolder(desktop.put()), S_OK);
    return desktop;
}

Parsed ParseWide(IShellFolder* folder, std::u16string wide) {
    LPITEMIDLIST list = reinterpret_cast<LPITEMIDLIST>(0x1); // must be overwritten
    ULONG eaten = 0;
    const HRESULT status =
        folder->ParseDisplayName(nullptr, nullptr, wide.data(), &eaten, &list, nullptr);
    return {status, OwnedList(list)};
}

Parsed Parse(IShellFolder* folder, std::string_view ansiPath) {
    return ParseWide(folder, AnsiToWide(ansiPath));
}

OwnedList ParsedPath(std::string_view ansiPath) {
    Parsed parsed = Parse(Desktop().get(), ansiPath);
    EXPECT_EQ(parsed.status, S_OK) << ansiPath;
    return std::move(parsed.list);
}

Located Locate(int csidl) {
    LPITEMIDLIST list = reinterpret_cast<LPITEMIDLIST>(0x1);
    const HRESULT status = SHGetSpecialFolderLocation(nullptr, csidl, &list);
    // The pointer starts as 0x1, so a call that leaves it untouched on failure is caught here. The
    // next line wraps it only on success, so the marker never reaches the deleter.
    EXPECT_TRUE(SUCCEEDED(status) ? list != nullptr : list == nullptr) << csidl;
    return {status, OwnedList(SUCCEEDED(status) ? list : nullptr)};
}

ComPtr<IShellFolder> Bind(IShellFolder* folder, LPCITEMIDLIST list) {
    ComPtr<IShellFolder> bound;
    const HRESULT status = folder->BindToObject(list, nullptr, IID_IShellFolder, bound.putVoid());
    // Success and an object must come together; a failed bind is no test failure in itself, and
    // the caller sees it as null.
    EXPECT_EQ(SUCCEEDED(status), bound != nullptr);
    return bound;
}

Listing Enumerate(IShellFolder* folder, SHCONTF flags) {
    Listing listing;
    ComPtr<IEnumIDList> enumerator;
    listing.status = folder->EnumObjects(nullptr, flags, enumerator.put());
    if (FAILED(listing.status)) {
        EXPECT_EQ(enumerator, nullptr);
        return listing;
    }
    LPITEMIDLIST item = nullptr;
    ULONG fetched = 0;
    // Items are asked for one at a time, and anything but S_OK ends the loop, an error as much as
    // the normal S_FALSE. Each item belongs to the caller, so it is put into the listing before
    // the next call overwrites the pointer.
    while (enumerator->Next(1, &item, &fetched) == S_OK) {
        EXPECT_EQ(fetched, 1u);
        EXPECT_EQ(shell::ItemCount(item), 1u);
        listing.items.emplace_back(item);
    }
    return listing;
}

void SortInFolderOrder(IShellFolder* folder, std::vector<OwnedList>& items) {
    std::sort(items.begin(), items.end(), [folder](const OwnedList& a, const OwnedList& b) {
        // CompareIDs puts a signed 16-bit result in the low word of its HRESULT: 0xFFFF is -1, a
        // before b, while 0 and 1 mean equal and after. The mask drops the status part, so a
        // failure such as 0x80004005 leaves 0x4005 and counts as "not before". Items that compare
        // equal may end up in either order.
        return (folder->CompareIDs(0, a.get(), b.get()) & 0xFFFF) == 0xFFFF;
    });
}

SortedNames SortedListing(IShellFolder* folder, SHCONTF flags) {
    Listing listing = Enumerate(folder, flags);
    SortInFolderOrder(folder, listing.items);
    return {listing.status, Names(folder, listing.items)};
}

std::string DisplayName(IShellFolder* folder, LPCITEMIDLIST list, SHGDNF flags) {
    STRRET name;
    // Filled with junk so that a field the call forgot to set does not pass for zero: an untouched
    // uType of 0xCCCCCCCC matches no case and gives "<unknown STRRET>".
    std::memset(&name, 0xCC, sizeof name);
    if (FAILED(folder->GetDisplayNameOf(list, flags, &name)))
        return "<failed>";
    switch (name.uType) {
    case STRRET_OFFSET:
        // The offset counts bytes from the start of the list that was passed in, so the name is
        // read out of the item itself.
        return reinterpret_cast<const char*>(list) + name.uOffset;
    case STRRET_CSTR:
        EXPECT_NE(std::memchr(name.cStr, 0, sizeof name.cStr), nullptr);
        return name.cStr;
    case STRRET_WSTR: {
        // Only a text too long for the record comes wide.
        const std::optional<std::string> text = WideToAnsi(name.pOleStr);
        // The wide text was allocated for the caller; it is freed only once the conversion has
        // made its own copy.
        InstalledAllocator()->Free(name.pOleStr);
        // cStr has room for MAX_PATH bytes, so 259 characters and the null still fit there, and a
        // name has to reach 260 to be allowed here.
        EXPECT_TRUE(text && text->size() >= MAX_PATH) << (text ? *text : "<no ANSI form>");
        return text.value_or("<no ANSI form>");
    }
    default:
        return "<unknown STRRET>";
    }
}

std::vector<std::string> Names(IShellFolder* folder, const std::vector<OwnedList>& items) {
    std::vector<std::string> names;
    for (const OwnedList& item : items)
        names.push_back(DisplayName(folder, item.get()));
    return names;
}

SFGAOF Attributes(IShellFolder* folder, LPCITEMIDLIST list, SFGAOF asked) {
    // The same variable carries the question in and the answer out, so it must hold the asked mask
    // before the call.
    SFGAOF attributes = asked;
    EXPECT_EQ(folder->GetAttributesOf(1, &list, &attributes), S_OK);
    return attributes;
}

// Compares the bytes of the lists and not their names, since two different items may show the same
// name.
void ExpectParsesBack(IShellFolder* folder, LPCITEMIDLIST item, LPCITEMIDLIST absolute) {
    const ComPtr<IShellFolder> desktop = Desktop();
    const std::string name = DisplayName(desktop.get(), absolute, SHGDN_FORPARSING);
    const Parsed fromDesktop = Parse(desktop.get(), name);
    EXPECT_EQ(fromDesktop.status, S_OK) << name;
    EXPECT_EQ(ListBytes(fromDesktop.list.get()), ListBytes(absolute)) << name;
    const std::string nameInFolder = DisplayName(folder, item, SHGDN_INFOLDER | SHGDN_FORPARSING);
    const Parsed fromFolder = Parse(folder, nameInFolder);
    EXPECT_EQ(fromFolder.status, S_OK) << nameInFolder;
    EXPECT_EQ(ListBytes(fromFolder.list.get()), ListBytes(item)) << nameInFolder;
}

std::string PathOf(LPCITEMIDLIST list) {
    char buffer[MAX_PATH + 1 + 16];
    // The call may use the first MAX_PATH + 1 bytes; the 16 after them are guards that must still
    // hold '#' afterwards. The fill also means the terminator found below was written by the call.
    std::memset(buffer, '#', sizeof buffer);
    const BOOL found = SHGetPathFromIDListA(list, buffer);
    for (std::size_t i = MAX_PATH + 1; i < sizeof buffer; ++i)
        EXPECT_EQ(buffer[i], '#') << "written past the buffer";
    EXPECT_NE(std::memchr(buffer, 0, MAX_PATH + 1), nullptr);
    if (!found) {
        EXPECT_EQ(buffer[0], '\0');
        return "<none>";
    }
    return buffer;
}

std::string IconNameOf(LPCITEMIDLIST list, bool open) {
    SHFILEINFOA info{};
    // Starts at -1 so that a call that returns an image list but sets no index gives "<no icon>"
    // rather than the icon at index 0.
    info.iIcon = -1;
    const UINT flags = SHGFI_SYSICONINDEX | SHGFI_PIDL | (open ? SHGFI_OPENICON : 0);
    // With SHGFI_PIDL the first argument is read as an item ID list, which is why a list is passed
    // where the signature wants a path.
    const auto imageList = reinterpret_cast<HIMAGELIST>(
        SHGetFileInfoA(reinterpret_cast<LPCSTR>(list), 0, &info, sizeof info, flags));
    if (!imageList || info.iIcon < 0)
        return "<no icon>";
    return ImageList_GetIconName(imageList, info.iIcon);
}

} // namespace support

} // namespace shelltree
