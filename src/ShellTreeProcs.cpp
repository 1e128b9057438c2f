#include "ShellTreeProcs.h"

#include "vcl/SysUtils.h"
#include "winapi/TextConv.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <optional>
#include <string_view>
#include <vector>

namespace shelltree {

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

bool isDriveLetter(char c) {
    const char lower = static_cast<char>(c | 0x20);
    return lower >= 'a' && lower <= 'z';
}

// The spelling the shell gives the directory that a typed path names: one separator between
// names, "." and ".." resolved on the text and never above the root, no final separator but the
// root's. A drive path ("c:/a//b/") takes backslashes ("c:\a\b"), a host path ("/home//ann/")
// keeps its slashes; letters keep their case. Any other text is left as it is.
std::string shellSpelling(const std::string& text) {
    std::string spelt;
    std::string_view separators;
    std::size_t start = 0;
    if (text.size() >= 2 && isDriveLetter(text[0]) && text[1] == ':' &&
        (text.size() == 2 || text[2] == '\\' || text[2] == '/')) {
        spelt = text.substr(0, 2) + '\\';
        separators = "\\/";
        start = 2;
    } else if (!text.empty() && text[0] == '/') {
        spelt = "/";
        separators = "/";
        start = 1;
    } else {
        return text;
    }
    const std::size_t rootSize = spelt.size();
    std::size_t end = start;
    for (std::size_t begin = start; begin < text.size(); begin = end + 1) {
        end = std::min(text.find_first_of(separators, begin), text.size());
        const std::string_view name = std::string_view(text).substr(begin, end - begin);
        if (name.empty() || name == ".")
            continue;
        if (name == "..") {
            const std::size_t last = spelt.find_last_of(spelt[rootSize - 1]);
            spelt.resize(std::max(rootSize, last == std::string::npos ? rootSize : last));
            continue;
        }
        if (spelt.size() > rootSize)
            spelt += spelt[rootSize - 1];
        spelt += name;
    }
    return spelt;
}

// The lengths of the texts the climb passes through, longest first: the whole text, then each
// parent (up to and including the last separator or colon before its final character), down to
// the first text of at most three characters.
std::vector<std::size_t> climbOf(const std::string& text) {
    std::vector<std::size_t> lengths{text.size()};
    while (lengths.back() > 3) {
        const std::size_t last = text.find_last_of("\\/:", lengths.back() - 2);
        lengths.push_back(last == std::string::npos ? 0 : last + 1);
    }
    return lengths;
}

// The first step of the climb whose text names an existing directory; nothing when none does.
std::optional<std::size_t> firstExistingStep(const std::string& text,
                                             const std::vector<std::size_t>& climb) {
    // A text longer than the longest path names nothing and is not asked about.
    const auto exists = [&](std::size_t step) {
        return climb[step] < static_cast<std::size_t>(PATHCCH_MAX_CCH) &&
               DirectoryExists(text.substr(0, climb[step]));
    };
    if (exists(0))
        return 0;
    // The texts of the climb that exist are a run: a directory's parents exist up to its drive's
    // root, above which a host path ("/srv/data/...") may leave the mapped drives. The run's
    // shortest end is sought from the short end (for a drive path its root, below which nothing
    // exists when it does not), and its longest end by halving: a few questions about a long
    // text instead of one per parent.
    const bool hostPath = !text.empty() && text.front() == '/';
    std::size_t high = climb.size();
    for (std::size_t step = climb.size(); step-- > 1;) {
        if (exists(step)) {
            high = step;
            break;
        }
        if (!hostPath)
            break;
    }
    if (high == climb.size())
        return std::nullopt;
    std::size_t low = 1;
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (exists(middle))
            high = middle;
        else
            low = middle + 1;
    }
    return high;
}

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

std::int32_t ParentListSize(LPCITEMIDLIST pidl) {
    if (!pidl)
        return 0;
    std::int32_t size = 0, last = 0;
    for (const BYTE* p = bytesOf(pidl); countAt(p) != 0; p += countAt(p)) {
        last = countAt(p);
        size += last;
    }
    return size - last;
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
    const std::string text = shellSpelling(path);
    const std::vector<std::size_t> climb = climbOf(text);
    const std::optional<std::size_t> step = firstExistingStep(text, climb);
    if (!step)
        return "C:\\";
    std::string found = shellSpelling(text.substr(0, climb[*step]));
    if (found.size() > 3 && found.back() == '\\')
        found.pop_back();
    return found;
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
    if (path[0] != '\0')
        return std::string(path, strnlen(path, sizeof path));
    // Nothing fits the buffer of MAX_PATH: the long-path query gives a longer path whole.
    std::u16string wide(PATHCCH_MAX_CCH, u'\0');
    if (!SHGetPathFromIDListEx(pidl, wide.data(), PATHCCH_MAX_CCH, GPFIDL_DEFAULT))
        return std::string();
    wide.resize(wide.find(u'\0'));
    return WideToAnsi(wide).value_or(std::string());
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

} // namespace shelltree
