/*
 * Joins two sources into one folder: the table of virtual root items and a FileSystemFolder over
 * the desktop directory. The per-item methods first look an item up in the table; what isn't found
 * there goes to the directory's folder, wrapped as a one-item list because that folder takes
 * lists. directoryFolder is asked anew each time, so a changed desktop path takes effect at the
 * next call.
 */
#include "shell/DesktopFolder.h"

#include "shell/ComputerFolder.h"
#include "shell/DesktopDirectory.h"
#include "shell/ItemEnumerator.h"
#include "shell/ItemKinds.h"
#include "shell/Translations.h"
#include "shell/VirtualRootItems.h"

#include <QtGlobal>

namespace shell {

namespace {

// The position of a virtual root item in the table, or nothing.
std::optional<std::size_t> virtualRank(ItemBytes item) {
    // A virtual item's data is exactly one byte, its kind. Longer data, or a byte the table
    // doesn't hold, gives nothing, and callers then treat the item as the directory's.
    const std::string_view data = ItemData(item);
    if (data.size() != 1)
        return std::nullopt;
    const auto items = VirtualRootItems();
    for (std::size_t rank = 0; rank < items.size(); ++rank)
        if (items[rank].kind == static_cast<BYTE>(data[0]))
            return rank;
    return std::nullopt;
}

const VirtualRootItem* virtualItemOf(ItemBytes item) {
    const std::optional<std::size_t> rank = virtualRank(item);
    return rank ? &VirtualRootItems()[*rank] : nullptr;
}

// One item copied into a list of its own, for asking the folder it belongs to.
class SingleItemList {
public:
    explicit SingleItemList(ItemBytes item)
        : bytes_(reinterpret_cast<const char*>(item.data()), item.size()) {
        // An item list ends with a zero 16-bit size; without these two bytes a reader would run
        // past the item.
        bytes_.append(2, '\0');
    }
    LPCITEMIDLIST get() const { return reinterpret_cast<LPCITEMIDLIST>(bytes_.data()); }

private:
    std::string bytes_;
};

} // namespace

// The pointer is borrowed from directory_, and a later call may replace or release that folder, so
// use it at once and don't keep it.
FileSystemFolder* DesktopFolder::directoryFolder() {
    std::string path = DesktopDirectory();
    if (path.empty())
        directory_.reset();
    else if (!directory_ || directory_->hostDir() != path)
        directory_ = MakeCounted<FileSystemFolder>(std::move(path));
    return directory_.get();
}

HRESULT DesktopFolder::ParsePath(std::string_view path, LPITEMIDLIST* list) {
    *list = nullptr;
    // The Computer folder parses the path into a list relative to itself; putting the Computer
    // item in front makes it absolute from the desktop.
    LPITEMIDLIST below = nullptr;
    if (const HRESULT hr = MakeCounted<ComputerFolder>()->ParsePath(path, &below); FAILED(hr))
        return hr;
    std::string computer;
    AppendItem(computer, std::string(1, static_cast<char>(ItemKind::Computer)));
    *list = NewJoinedList(computer, below);
    FreeList(below);
    return *list ? S_OK : E_OUTOFMEMORY;
}

HRESULT DesktopFolder::EnumObjects(HWND, SHCONTF grfFlags, IEnumIDList** ppenum) {
    if (!ppenum)
        return E_POINTER;
    *ppenum = nullptr;
    std::string items;
    for (const VirtualRootItem& item : VirtualRootItems()) {
        if (!item.listed || !item.listed())
            continue;
        const bool isFolder = item.attributes & SFGAO_FOLDER;
        const bool isHidden = item.attributes & SFGAO_HIDDEN;
        // An item's folder bit picks which flag must be asked for, and a hidden item needs
        // SHCONTF_INCLUDEHIDDEN too: a hidden folder is left out when only SHCONTF_FOLDERS is
        // given.
        if ((grfFlags & (isFolder ? SHCONTF_FOLDERS : SHCONTF_NONFOLDERS)) &&
            (!isHidden || (grfFlags & SHCONTF_INCLUDEHIDDEN)))
            AppendItem(items, std::string(1, static_cast<char>(item.kind)));
    }
    // A missing or unreadable desktop directory leaves the virtual items alone.
    const std::size_t virtualSize = items.size();
    FileSystemFolder* directory = directoryFolder();
    // ListItems appends to the same buffer, so on failure it is cut back to its length in bytes
    // before the call, dropping any entries already added.
    if (directory && FAILED(directory->ListItems(grfFlags, items)))
        items.resize(virtualSize);
    *ppenum = new ItemEnumerator(std::move(items));
    return S_OK;
}

HRESULT DesktopFolder::GetDisplayNameOf(LPCITEMIDLIST pidl, SHGDNF uFlags, STRRET* pName) {
    if (!pName)
        return E_POINTER;
    if (IsEmptyList(pidl) && IsWellFormedList(pidl)) {
        SetStrRetText(pName, Translated(QT_TRANSLATE_NOOP("shell", "Desktop")));
        return S_OK;
    }
    return FolderBase::GetDisplayNameOf(pidl, uFlags, pName);
}

HRESULT DesktopFolder::bindItem(ItemBytes item, ComPtr<IShellFolder>& folder) {
    if (const VirtualRootItem* root = virtualItemOf(item))
        return root->createFolder ? root->createFolder(folder) : E_INVALIDARG;
    FileSystemFolder* directory = directoryFolder();
    if (!directory)
        return E_INVALIDARG;
    // The temporary list lives until the end of this full expression, so its pointer is valid
    // throughout the call.
    return directory->BindToObject(SingleItemList(item).get(), nullptr, IID_IShellFolder,
                                   folder.putVoid());
}

// Two virtual items compare by table position: ranks 0 and 2 give -1. If either item is neither
// virtual nor readable as a file-system item, there is no order and the result is empty.
std::optional<int> DesktopFolder::compareItems(ItemBytes a, ItemBytes b) {
    const std::optional<std::size_t> rankA = virtualRank(a);
    const std::optional<std::size_t> rankB = virtualRank(b);
    if (rankA && rankB)
        return *rankA < *rankB ? -1 : *rankA > *rankB ? 1 : 0;
    const std::optional<FileSystemItem> entryA = rankA ? std::nullopt : ReadFileSystemItem(a);
    const std::optional<FileSystemItem> entryB = rankB ? std::nullopt : ReadFileSystemItem(b);
    if ((!rankA && !entryA) || (!rankB && !entryB))
        return std::nullopt;
    if (rankA || rankB)
        return rankA ? -1 : 1; // virtual items before the directory's entries
    return FileSystemFolder::CompareItems(*entryA, *entryB);
}

std::optional<SFGAOF> DesktopFolder::attributesOfItem(ItemBytes item, SFGAOF asked) {
    if (const VirtualRootItem* root = virtualItemOf(item))
        return VirtualRootAttributes(*root, asked);
    FileSystemFolder* directory = directoryFolder();
    if (!directory)
        return std::nullopt;
    // Named, unlike the temporaries elsewhere, because list points into its bytes and is used in a
    // later statement.
    const SingleItemList single(item);
    LPCITEMIDLIST list = single.get();
    // Goes in as the mask asked for and comes back as the answer.
    SFGAOF attributes = asked;
    if (FAILED(directory->GetAttributesOf(1, &list, &attributes)))
        return std::nullopt;
    return attributes;
}

HRESULT DesktopFolder::displayNameOfItem(ItemBytes item, SHGDNF flags, STRRET* name) {
    if (const VirtualRootItem* root = virtualItemOf(item)) {
        // The flags don't matter here: a virtual item has the same translated name for every form.
        SetStrRetText(name, Translated(root->displayName));
        return S_OK;
    }
    FileSystemFolder* directory = directoryFolder();
    if (!directory)
        return E_INVALIDARG;
    return directory->GetDisplayNameOf(SingleItemList(item).get(), flags, name);
}

} // namespace shell
