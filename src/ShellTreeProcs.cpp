#include "ShellTreeProcs.h"

#include "vcl/SysUtils.h"

#include <cstring>
#include <iterator>

namespace {

const BYTE* bytesOf(LPCITEMIDLIST pidl) {
    return reinterpret_cast<const BYTE*>(pidl);
}

// The 16-bit little-endian count at p, read byte by byte since items are not aligned.
std::int32_t countAt(const BYTE* p) {
    return static_cast<std::int32_t>(p[0] | (p[1] << 8));
}

// Texts the shell allocated for the caller go back to the allocator they came from.
void freeShellBlock(void* block) {
    if (block && ShellMalloc)
        ShellMalloc->Free(block);
}

constexpr std::int32_t maxCountedItems = 200;

constexpr char wideNameCaption[] = "OLE-String! Kann hier nicht gelesen werden.";

constexpr std::int32_t csidlOfPidls[] = {
    CSIDL_DESKTOP,   CSIDL_PROGRAMS,         CSIDL_CONTROLS, CSIDL_PRINTERS, CSIDL_PERSONAL,
    CSIDL_FAVORITES, CSIDL_STARTUP,          CSIDL_RECENT,   CSIDL_SENDTO,   CSIDL_BITBUCKET,
    CSIDL_STARTMENU, CSIDL_DESKTOPDIRECTORY, CSIDL_DRIVES,   CSIDL_NETWORK,  CSIDL_NETHOOD,
    CSIDL_FONTS,     CSIDL_TEMPLATES,
};
static_assert(std::size(csidlOfPidls) == TPidlsCount);

} // namespace

void FreePidl(PItemIDList pidl) {
    freeShellBlock(pidl);
}

std::int32_t ItemIDCount(LPCITEMIDLIST pidl) {
    if (!pidl)
        return 0;
    std::int32_t count = 0;
    for (const BYTE* p = bytesOf(pidl);; ++count) {
        const std::int32_t cb = countAt(p);
        if (cb == 0 || count == maxCountedItems)
            return count;
        p += cb;
    }
}

std::int32_t ItemIDListSize(LPCITEMIDLIST pidl) {
    if (!pidl)
        return 0;
    std::int32_t size = 0;
    for (const BYTE* p = bytesOf(pidl); countAt(p) != 0; p += countAt(p))
        size += countAt(p);
    return size;
}

PItemIDList MakeAbsolutePidl(const TShellNode* parent, LPCITEMIDLIST child) {
    if (!ShellMalloc)
        return nullptr;
    LPCITEMIDLIST base = parent && parent->Info.ShellFolder ? parent->Info.AbsPidl : nullptr;
    const std::int32_t baseSize = ItemIDListSize(base);
    const std::int32_t childSize = child ? countAt(bytesOf(child)) : 0;
    auto* result = static_cast<BYTE*>(ShellMalloc->Alloc(baseSize + childSize + 2));
    if (!result)
        return nullptr;
    if (baseSize > 0)
        std::memcpy(result, base, baseSize);
    if (childSize > 0)
        std::memcpy(result + baseSize, child, childSize);
    result[baseSize + childSize] = 0;
    result[baseSize + childSize + 1] = 0;
    return reinterpret_cast<PItemIDList>(result);
}

bool SameItemAtLevel(std::int32_t level, LPCITEMIDLIST list, LPCITEMIDLIST item) {
    if (level > ItemIDCount(list))
        return false;
    const BYTE* place = bytesOf(list);
    for (std::int32_t i = 0; i < level; ++i)
        place += countAt(place);
    const BYTE* wanted = bytesOf(item);
    const std::int32_t cb = countAt(wanted);
    if (countAt(place) != cb)
        return false;
    if (cb < 3)
        return true;
    return std::memcmp(place + 2, wanted + 2, cb - 2) == 0;
}

bool FindChildNode(TShellNode*& node, LPCITEMIDLIST list, std::int32_t level) {
    for (TTreeNode* child = node->getFirstChild(); child; child = child->getNextSibling()) {
        auto* shellChild = static_cast<TShellNode*>(child);
        if (SameItemAtLevel(level, list, shellChild->Info.RelPidl)) {
            node = shellChild;
            return true;
        }
    }
    return false;
}

bool IsListPrefix(LPCITEMIDLIST prefix, LPCITEMIDLIST list) {
    const BYTE* wanted = bytesOf(prefix);
    const BYTE* item = bytesOf(list);
    // As deep as ItemIDCount counts.
    for (std::int32_t level = 0; level < maxCountedItems && countAt(wanted) != 0; ++level) {
        const std::int32_t cb = countAt(wanted);
        if (cb < 2 || countAt(item) != cb || std::memcmp(item, wanted, cb) != 0)
            return false;
        wanted += cb;
        item += cb;
    }
    return true;
}

TOneItemList::TOneItemList(LPCITEMIDLIST List, std::int32_t Level) : FBytes(2, '\0') {
    if (Level < 0 || Level >= ItemIDCount(List))
        return;
    const BYTE* item = bytesOf(List);
    for (std::int32_t i = 0; i < Level; ++i)
        item += countAt(item);
    FBytes.insert(0, reinterpret_cast<const char*>(item), countAt(item));
}

namespace {

// Child by child, for a folder whose order cannot be trusted.
TChildPlace findChildByBytes(TShellNode* parent, LPCITEMIDLIST item) {
    TShellNode* child = parent;
    if (FindChildNode(child, item, 0))
        return {child, child->Index()};
    return {nullptr, parent->Count()};
}

} // namespace

TChildPlace FindChildPlace(TShellNode* parent, LPCITEMIDLIST item) {
    IShellFolder* folder = parent->Info.ShellFolder.get();
    if (!folder)
        return findChildByBytes(parent, item);
    int low = 0, high = parent->Count();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        auto* child = static_cast<TShellNode*>(parent->Item(middle));
        switch (folder->CompareIDs(0, item, child->Info.RelPidl)) {
        case 0:
            if (SameItemAtLevel(0, child->Info.RelPidl, item))
                return {child, middle};
            return findChildByBytes(parent, item); // alike yet not the same: no order
        case 1:
            low = middle + 1;
            break;
        case 0xFFFF:
            high = middle;
            break;
        default:
            return findChildByBytes(parent, item);
        }
    }
    return {nullptr, low};
}

std::string NormalizeDir(const std::string& path) {
    std::string text = path;
    while (text.size() > 3 && !DirectoryExists(text)) {
        // The parent ends at the last backslash or colon before the final character, so a
        // final separator is dropped before asking: each step makes the text shorter.
        text = ExtractFilePath(text.substr(0, text.size() - 1));
    }
    if (!DirectoryExists(text))
        text = "C:\\";
    if (text.size() > 3 && text.back() == '\\')
        text.pop_back();
    return text;
}

void BindFolder(IShellFolder* root, LPCITEMIDLIST pidl, ComPtr<IShellFolder>& folder) {
    // Our own reference keeps the root alive when the caller's was its last one.
    const ComPtr<IShellFolder> rootRef(root);
    folder = rootRef;
    if (ItemIDCount(pidl) == 0)
        return;
    rootRef->BindToObject(pidl, nullptr, IID_IShellFolder, folder.putVoid());
}

std::int32_t RootPIDLToCSIDL(TPidls value, std::int32_t defaultCsidl) {
    if (value >= TPidlsCount)
        return defaultCsidl;
    return csidlOfPidls[value];
}

int CompareShellNodes(TTreeNode* Node1, TTreeNode* Node2, std::intptr_t /*Data*/) {
    const auto* first = static_cast<const TShellNode*>(Node1);
    const auto* second = static_cast<const TShellNode*>(Node2);
    const auto* parent = static_cast<const TShellNode*>(first->Parent());
    switch (parent->Info.ShellFolder->CompareIDs(0, first->Info.RelPidl, second->Info.RelPidl)) {
    case 0:
        return 0;
    case 1:
        return 1;
    default:
        return -1;
    }
}

std::string PidlToPath(LPCITEMIDLIST pidl) {
    char path[MAX_PATH + 1] = {};
    SHGetPathFromIDListA(pidl, path);
    return std::string(path, strnlen(path, sizeof path));
}

bool HasSubFolders(IShellFolder* folder, LPCITEMIDLIST pidl) {
    SFGAOF attributes = SFGAO_HASSUBFOLDER;
    LPCITEMIDLIST items[] = {pidl};
    folder->GetAttributesOf(1, items, &attributes);
    return (attributes & SFGAO_HASSUBFOLDER) != 0;
}

std::string GetDisplayName(IShellFolder* folder, LPCITEMIDLIST pidl) {
    // Preset so that a call that leaves the record alone reads as an empty single-byte text.
    STRRET name;
    std::memset(&name, 0, sizeof name);
    name.uType = STRRET_CSTR;
    folder->GetDisplayNameOf(pidl, SHGDN_NORMAL, &name);
    switch (name.uType) {
    case STRRET_WSTR:
        freeShellBlock(name.pOleStr);
        return wideNameCaption;
    case STRRET_OFFSET: {
        // The text must begin inside the queried list; the list's terminator then ends it.
        const std::int32_t size = ItemIDListSize(pidl);
        if (name.uOffset >= static_cast<UINT>(size))
            return std::string();
        const char* text = reinterpret_cast<const char*>(pidl) + name.uOffset;
        return std::string(text, strnlen(text, size - name.uOffset));
    }
    case STRRET_CSTR:
        return std::string(name.cStr, strnlen(name.cStr, sizeof name.cStr));
    default:
        return std::string();
    }
}
