/*
 * Joins two sources into one folder: the table of virtual root items and a FileSystemFolder over
 * the desktop directory. An item is first looked up in the table by its single data byte; what is
 * not found there is passed to the directory's folder, fetched through directoryFolder() at each
 * use. Parsing has three ways: parse names are followed folder by folder, absolute typed paths go
 * through ComputerFolder, and any other text names an entry of the directory.
 */
#include "shell/desktop/DesktopFolder.h"

#include "shell/desktop/ComputerFolder.h"
#include "shell/desktop/DesktopDirectory.h"
#include "shell/desktop/ItemPaths.h"
#include "shell/desktop/VirtualRootItems.h"
#include "shell/filesystem/TypedPaths.h"
#include "shell/folder/DisplayNameFlags.h"
#include "shell/folder/StrRetText.h"
#include "shell/folder/Translations.h"
#include "shell/items/ItemKinds.h"
#include "shell/items/ItemParseNames.h"
#include "shell/items/ShellAllocator.h"
#include "winapi/TextConv.h"

#include <QtGlobal>

namespace shelltree {

namespace shell {

namespace {

// The desktop's own parse name spells the data of its list, which has none, as other items' do.
constexpr std::string_view ownParseName = "::{}";

// The position of a virtual root item in the table, or nothing.
std::optional<std::size_t> virtualRank(ItemBytes item) {
    // Root items hold one byte. A drive's item holds two and so never matches. The rank serves
    // both as the index into the table and as the sort order.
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

// Items of virtual folders are named by their data, all of them from the desktop down.
bool isPathlessItem(ItemBytes item) {
    return !ReadFileSystemItem(item) && !ComputerFolder::DriveLetterOf(item);
}

// Joins the names with the same backslash at which parseItemNames splits them.
std::string parseNameOfList(LPCITEMIDLIST list) {
    std::string name;
    for (ItemBytes item : ItemRange(list)) {
        if (!name.empty())
            name += '\\';
        name += ParseNameOfItem(item);
    }
    return name;
}

// One of the desktop's own items by its parse name.
HRESULT parseRootName(std::string_view name, std::string& item) {
    // Text that is no parse name, or data that makes no item, is an invalid name; a proper item
    // that the table lacks is reported as not found.
    const std::optional<std::string> data = ItemDataOfParseName(name);
    if (!data || !AppendItem(item, *data))
        return HRESULT_FROM_WIN32(ERROR_INVALID_NAME);
    return virtualItemOf(ItemBytesOf(item)) ? S_OK : HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
}

// The one item a folder parses a name to.
HRESULT parseOneName(IShellFolder* folder, std::string_view name, std::string& item) {
    // ParseDisplayName takes a pointer to writable text, hence a wide copy of its own.
    std::u16string wide = AnsiToWide(name);
    LPITEMIDLIST parsed = nullptr;
    if (const HRESULT hr =
            folder->ParseDisplayName(nullptr, nullptr, wide.data(), nullptr, &parsed, nullptr);
        FAILED(hr))
        return hr;
    // One name has to give exactly one item, since parseItemNames goes down one level per name.
    const bool single = ItemCount(parsed) == 1;
    if (single) {
        const ItemBytes first = FirstItem(parsed);
        // The item's bytes lie inside the parsed list, so they are copied out before the list is
        // freed.
        item.assign(reinterpret_cast<const char*>(first.data()), first.size());
    }
    FreeList(parsed);
    return single ? S_OK : HRESULT_FROM_WIN32(ERROR_INVALID_NAME);
}

} // namespace

FileSystemFolder* DesktopFolder::directoryFolder() {
    // The directory is asked for on every call, and the folder object is kept while the path stays
    // the same. The returned pointer is borrowed from directory_: a later call may replace or drop
    // that folder, so it must not be stored.
    std::string path = DesktopDirectory();
    if (path.empty())
        directory_.reset();
    else if (!directory_ || directory_->hostDir() != path)
        directory_ = MakeCounted<FileSystemFolder>(std::move(path));
    return directory_.get();
}

HRESULT DesktopFolder::ParsePath(std::string_view path, LPITEMIDLIST* list) {
    *list = nullptr;
    // Handled apart from the other parse names, because parseItemNames gives lists of at least one
    // item.
    if (path == ownParseName) {
        *list = NewList({});
        return *list ? S_OK : E_OUTOFMEMORY;
    }
    // The first name alone decides: once it is a parse name, a failure further on is returned and
    // the text is not tried as a path. Without a backslash, find gives npos and substr takes the
    // whole text.
    if (ItemDataOfParseName(path.substr(0, path.find('\\'))))
        return parseItemNames(path, list);
    // What is no absolute path names an entry of the desktop directory.
    if (!IsAbsoluteTypedPath(path)) {
        FileSystemFolder* directory = directoryFolder();
        return directory ? directory->ParsePath(path, list)
                         : HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    }
    LPITEMIDLIST below = nullptr;
    // ComputerFolder gives a list relative to itself, so Computer's item is put in front: [C][dir]
    // becomes [Computer][C][dir].
    if (const HRESULT hr = MakeCounted<ComputerFolder>()->ParsePath(path, &below); FAILED(hr))
        return hr;
    std::string computer;
    AppendItem(computer, std::string(1, static_cast<char>(ItemKind::Computer)));
    *list = NewJoinedList(computer, below);
    // Freed whether or not the joined list could be made.
    FreeList(below);
    return *list ? S_OK : E_OUTOFMEMORY;
}

HRESULT DesktopFolder::parseItemNames(std::string_view path, LPITEMIDLIST* list) {
    // The first name is one of the desktop's own items, each one after it an item that the folder
    // of the item before parses.
    std::string items;
    // Null during the first pass, which stands for the desktop itself.
    ComPtr<IShellFolder> folder;
    while (true) {
        const std::size_t end = path.find('\\');
        std::string item;
        if (const HRESULT hr = folder ? parseOneName(folder.get(), path.substr(0, end), item)
                                      : parseRootName(path.substr(0, end), item);
            FAILED(hr))
            return hr;
        items += item;
        // The last name is not bound to a folder, so a path may end in an item that is none.
        if (end == std::string_view::npos)
            break;
        ComPtr<IShellFolder> next;
        if (const HRESULT hr = folder ? folder->BindToObject(ListCopy(item).get(), nullptr,
                                                             IID_IShellFolder, next.putVoid())
                                      : bindItem(ItemBytesOf(item), next);
            FAILED(hr))
            return hr;
        folder = std::move(next);
        // Steps over the name and its backslash: in "::{42}\::{82...}" the backslash is at 6, so
        // the next name starts at 7.
        path.remove_prefix(end + 1);
    }
    *list = NewList(items);
    return *list ? S_OK : E_OUTOFMEMORY;
}

HRESULT DesktopFolder::ListItems(SHCONTF flags, std::string& items) {
    for (const VirtualRootItem& item : VirtualRootItems()) {
        // Being unlisted hides an item from the listing only: virtualRank does not look at this,
        // so the item can still be parsed, bound and named.
        if (!item.listed || !item.listed())
            continue;
        const bool isFolder = item.attributes & SFGAO_FOLDER;
        const bool isHidden = item.attributes & SFGAO_HIDDEN;
        // The item's type picks the flag that must be set; a hidden item needs
        // SHCONTF_INCLUDEHIDDEN as well.
        if ((flags & (isFolder ? SHCONTF_FOLDERS : SHCONTF_NONFOLDERS)) &&
            (!isHidden || (flags & SHCONTF_INCLUDEHIDDEN)))
            AppendItem(items, std::string(1, static_cast<char>(item.kind)));
    }
    // Marks where the virtual items end, so that whatever a failed directory listing has appended
    // can be cut off again. The result is S_OK even then.
    const std::size_t virtualSize = items.size();
    FileSystemFolder* directory = directoryFolder();
    if (directory && FAILED(directory->ListItems(flags, items)))
        items.resize(virtualSize);
    return S_OK;
}

std::optional<std::string> DesktopFolder::listedDirectory() {
    FileSystemFolder* directory = directoryFolder();
    return directory ? std::optional<std::string>(directory->hostDir()) : std::nullopt;
}

std::string DesktopFolder::listingStamp() {
    // The path, then one digit per table row: three rows with the middle one unlisted end the
    // stamp in "101".
    std::string stamp = DesktopDirectory() + '\n';
    for (const VirtualRootItem& item : VirtualRootItems())
        stamp += item.listed && item.listed() ? '1' : '0';
    return stamp;
}

HRESULT DesktopFolder::GetDisplayNameOf(LPCITEMIDLIST pidl, SHGDNF uFlags, STRRET* pName) {
    if (!pName)
        return E_POINTER;
    if (IsEmptyList(pidl) && IsWellFormedList(pidl)) {
        if (AsksForParseName(uFlags))
            return SetStrRetWhole(pName, ownParseName);
        SetStrRetText(pName, Translated(QT_TRANSLATE_NOOP("shell", "Desktop")));
        return S_OK;
    }
    // A deep list is named from the top: by its drive's path, or by the parse names of items
    // without one, once the folders on the way know the item.
    if (ItemCount(pidl) > 1 && IsWellFormedList(pidl)) {
        // The last item decides which kind of name the list gets.
        const bool pathless = isPathlessItem(LastItem(pidl));
        std::optional<std::string> whole;
        if (pathless && AsksForParseName(uFlags) && !(uFlags & SHGDN_INFOLDER))
            whole = parseNameOfList(pidl);
        else if (!pathless && AsksForFullPath(uFlags))
            whole = WindowsPathOfList(pidl);
        if (whole) {
            STRRET known;
            // Called for its status only: it fails when the item is not known, and the whole name
            // is then not given out. The name it produces is thrown away.
            if (const HRESULT hr = FolderBase::GetDisplayNameOf(pidl, SHGDN_NORMAL, &known);
                FAILED(hr))
                return hr;
            // A STRRET_WSTR name is a string that the receiver owns, so it has to be freed here;
            // the other STRRET forms own no memory.
            if (known.uType == STRRET_WSTR)
                ProcessAllocator().Free(known.pOleStr);
            return SetStrRetWhole(pName, *whole);
        }
    }
    // Single items come here, and so do deep lists for which no whole name was asked for or found.
    return FolderBase::GetDisplayNameOf(pidl, uFlags, pName);
}

HRESULT DesktopFolder::bindItem(ItemBytes item, ComPtr<IShellFolder>& folder) {
    // A root item without createFolder is no folder and cannot be bound.
    if (const VirtualRootItem* root = virtualItemOf(item))
        return root->createFolder ? root->createFolder(folder) : E_INVALIDARG;
    FileSystemFolder* directory = directoryFolder();
    if (!directory)
        return E_INVALIDARG;
    // The temporary list lives until the end of the full expression, and so through the call.
    return directory->BindToObject(ListCopy(item).get(), nullptr, IID_IShellFolder,
                                   folder.putVoid());
}

std::optional<int> DesktopFolder::compareItems(ItemBytes a, ItemBytes b) {
    const std::optional<std::size_t> rankA = virtualRank(a);
    const std::optional<std::size_t> rankB = virtualRank(b);
    // Two virtual items keep the order of the table.
    if (rankA && rankB)
        return *rankA < *rankB ? -1 : *rankA > *rankB ? 1 : 0;
    const std::optional<FileSystemItem> entryA = rankA ? std::nullopt : ReadFileSystemItem(a);
    const std::optional<FileSystemItem> entryB = rankB ? std::nullopt : ReadFileSystemItem(b);
    // An item that is neither virtual nor a file-system entry has no place in the order, so no
    // result is given.
    if ((!rankA && !entryA) || (!rankB && !entryB))
        return std::nullopt;
    if (rankA || rankB)
        return rankA ? -1 : 1; // virtual items before the directory's entries
    // Both entries hold a value here: neither item is virtual, and unreadable ones have returned
    // above.
    return FileSystemFolder::CompareItems(*entryA, *entryB);
}

std::optional<SFGAOF> DesktopFolder::attributesOfItem(ItemBytes item, SFGAOF asked) {
    if (const VirtualRootItem* root = virtualItemOf(item))
        return VirtualRootAttributes(*root, asked);
    FileSystemFolder* directory = directoryFolder();
    if (!directory)
        return std::nullopt;
    // Named, not a temporary, because the list pointer taken from it is used in a later statement.
    const ListCopy single(item);
    LPCITEMIDLIST list = single.get();
    // Passed in as the bits asked for and overwritten with the bits that apply.
    SFGAOF attributes = asked;
    if (FAILED(directory->GetAttributesOf(1, &list, &attributes)))
        return std::nullopt;
    return attributes;
}

HRESULT DesktopFolder::displayNameOfItem(ItemBytes item, SHGDNF flags, STRRET* name) {
    if (const VirtualRootItem* root = virtualItemOf(item)) {
        if (AsksForParseName(flags))
            return SetStrRetWhole(name, ParseNameOfItem(item));
        // The table holds the untranslated text, which is translated each time the name is asked
        // for.
        SetStrRetText(name, Translated(root->displayName));
        return S_OK;
    }
    FileSystemFolder* directory = directoryFolder();
    if (!directory)
        return E_INVALIDARG;
    return directory->GetDisplayNameOf(ListCopy(item).get(), flags, name);
}

} // namespace shell

} // namespace shelltree
