/*
 * Keeps one constant row per virtual item of the desktop and answers questions about an item, or
 * about what lies below it, through the function pointers of its row. A kind byte finds the row;
 * the row makes the folder object, which is bound down to the folder that holds the last item, and
 * that folder gives the host path, icon or bound directory. No folder or answer is kept here
 * between calls.
 */
#include "shell/desktop/VirtualRootItems.h"

#include "shell/desktop/ComputerFolder.h"
#include "shell/filesystem/FileSystemFolder.h"
#include "shell/filesystem/HostProbes.h"
#include "shell/host/FileRead.h"
#include "shell/items/ItemKinds.h"
#include "shell/virtual/VirtualFolders.h"
#include "shell/virtual/VirtualItemKinds.h"
#include "shell/xdg/BaseDirs.h"
#include "shell/xdg/Trash.h"
#include "shell/xdg/UserDirs.h"

#include <QtGlobal>

namespace shelltree {

namespace shell {

namespace {

template <class Folder> HRESULT createFolder(ComPtr<IShellFolder>& folder) {
    folder = MakeCounted<Folder>();
    return S_OK;
}

// The directory is looked up again here, so binding can fail for an item that was listed while the
// directory still existed.
HRESULT createDocumentsFolder(ComPtr<IShellFolder>& folder) {
    std::optional<std::string> dir = DocumentsDirectory();
    if (!dir)
        return HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
    folder = MakeCounted<FileSystemFolder>(std::move(*dir));
    return S_OK;
}

// The home icon also covers a documents setting that names the home directory itself, not just the
// fallback to it. With no home known the comparison is false, and an existing directory gets the
// folder icon.
const char* documentsIcon() {
    const std::optional<std::string> dir = DocumentsDirectory();
    return !dir || *dir == xdg::Home(xdg::ProcessEnvironment()) ? "user-home" : "folder-documents";
}

const char* trashIcon() {
    return TrashFolder::IsFull() ? "user-trash-full" : "user-trash";
}

bool always() {
    return true;
}

bool documentsIsListed() {
    return DocumentsDirectory().has_value();
}

// The trash can be located: the home trash has a place.
bool trashIsLocated() {
    return xdg::PlacedTrashDir(xdg::ProcessEnvironment()).has_value();
}

constexpr SFGAOF folderWithSubfolders = SFGAO_FOLDER | SFGAO_HASSUBFOLDER;

// Documents alone has a host directory, so its SFGAO_HASSUBFOLDER is a starting value that
// VirtualRootAttributes may clear; the other rows' flags are given as they stand.
constexpr VirtualRootItem table[] = {
    {KindByte(VirtualKind::Documents), QT_TRANSLATE_NOOP("shell", "Documents"), documentsIcon,
     folderWithSubfolders | SFGAO_FILESYSANCESTOR | SFGAO_FILESYSTEM, documentsIsListed,
     createDocumentsFolder, DocumentsDirectory},
    {static_cast<BYTE>(ItemKind::Computer), QT_TRANSLATE_NOOP("shell", "Computer"),
     [] { return "computer"; }, folderWithSubfolders | SFGAO_FILESYSANCESTOR, always,
     createFolder<ComputerFolder>, nullptr},
    {KindByte(VirtualKind::Network), QT_TRANSLATE_NOOP("shell", "Network"),
     [] { return "network-workgroup"; }, folderWithSubfolders, always, createFolder<NetworkFolder>,
     nullptr},
    {KindByte(VirtualKind::Trash), QT_TRANSLATE_NOOP("shell", "Trash"), trashIcon,
     folderWithSubfolders, trashIsLocated, createFolder<TrashFolder>, nullptr},
    {KindByte(VirtualKind::ControlPanel), QT_TRANSLATE_NOOP("shell", "Control Panel"),
     [] { return "preferences-system"; }, SFGAO_FOLDER, nullptr, createFolder<ControlPanelFolder>,
     nullptr},
    {KindByte(VirtualKind::Printers), QT_TRANSLATE_NOOP("shell", "Printers"),
     [] { return "printer"; }, SFGAO_FOLDER, nullptr, createFolder<PrintersFolder>, nullptr},
    {KindByte(VirtualKind::Favorites), QT_TRANSLATE_NOOP("shell", "Favorites"),
     [] { return "user-bookmarks"; }, folderWithSubfolders, nullptr, createFolder<FavoritesFolder>,
     nullptr},
    {KindByte(VirtualKind::Recent), QT_TRANSLATE_NOOP("shell", "Recent"),
     [] { return "document-open-recent"; }, folderWithSubfolders, nullptr,
     createFolder<RecentFolder>, nullptr},
    {KindByte(VirtualKind::StartMenu), QT_TRANSLATE_NOOP("shell", "Start Menu"),
     [] { return "applications-other"; }, folderWithSubfolders, nullptr,
     createFolder<StartMenuFolder>, nullptr},
};

// The virtual folder that owns the last item of a list below the root item, bound through the
// items before it; null when the folder there is no virtual one.
ComPtr<VirtualFolder> ownerOfLastItem(const VirtualRootItem& root, LPCITEMIDLIST below) {
    ComPtr<IShellFolder> folder;
    if (!root.createFolder || FAILED(root.createFolder(folder)))
        return {};
    const std::size_t levels = ItemCount(below);
    // With just one level the root's own folder owns the item. For [a][b][c] below the root,
    // levels is 3, so [a][b] is bound and the folder reached owns c.
    if (levels > 1) {
        ComPtr<IShellFolder> bound;
        if (FAILED(folder->BindToObject(ListCopy(FirstItems(below, levels - 1)).get(), nullptr,
                                        IID_IShellFolder, bound.putVoid())))
            return {};
        // The result goes to a separate pointer first, since the old folder must stay alive while
        // its BindToObject runs.
        folder = std::move(bound);
    }
    ComPtr<VirtualFolder> owner;
    folder->QueryInterface(IID_VirtualFolder, owner.putVoid());
    return owner;
}

} // namespace

std::span<const VirtualRootItem> VirtualRootItems() {
    return table;
}

const VirtualRootItem* FindVirtualRootItem(BYTE kind) {
    for (const VirtualRootItem& item : table)
        if (item.kind == kind)
            return &item;
    return nullptr;
}

SFGAOF VirtualRootAttributes(const VirtualRootItem& root, SFGAOF asked) {
    SFGAOF attributes = root.attributes;
    // The directory is looked at just when the caller asks for this flag, and one that has gone
    // counts as having no subfolder.
    if (root.hostPath && (asked & SFGAO_HASSUBFOLDER)) {
        const std::optional<std::string> dir = root.hostPath();
        if (!dir || !DirectoryHasSubdirectory(*dir))
            attributes &= ~SFGAO_HASSUBFOLDER;
    }
    return attributes & asked;
}

std::optional<std::string> HostPathOfVirtualItem(const VirtualRootItem& root, ItemBytes item) {
    const ComPtr<VirtualFolder> owner = ownerOfLastItem(root, ListCopy(item).get());
    return owner ? owner->HostPathOfItem(item) : std::nullopt;
}

std::optional<std::string> BoundHostDirOfVirtualItem(const VirtualRootItem& root, ItemBytes item) {
    const ListCopy single(item);
    LPCITEMIDLIST list = single.get();
    const ComPtr<VirtualFolder> owner = ownerOfLastItem(root, list);
    ComPtr<IShellFolder> bound;
    if (!owner || FAILED(owner->BindToObject(list, nullptr, IID_IShellFolder, bound.putVoid())))
        return std::nullopt;
    // Another kind of folder gives null here, and so no host directory. The path is copied out
    // before bound releases the folder.
    const auto* folder = dynamic_cast<const FileSystemFolder*>(bound.get());
    return folder ? std::optional<std::string>(folder->hostDir()) : std::nullopt;
}

std::optional<IconName> IconOfVirtualItem(LPCITEMIDLIST list, bool open) {
    if (ItemCount(list) < 2)
        return std::nullopt;
    const std::string_view first = ItemData(FirstItem(list));
    // A root item carries its kind byte and nothing else; the first byte of longer data must not
    // be taken for a kind.
    const VirtualRootItem* root =
        first.size() == 1 ? FindVirtualRootItem(static_cast<BYTE>(first[0])) : nullptr;
    if (!root)
        return std::nullopt;
    // The root item is dropped: [Trash][x] becomes [x], whose owner is the trash folder itself.
    const ComPtr<VirtualFolder> owner = ownerOfLastItem(*root, RestOfList(list));
    return owner ? owner->IconOfItem(LastItem(list), open) : std::nullopt;
}

std::optional<std::string> DocumentsDirectory() {
    const xdg::Environment& env = xdg::ProcessEnvironment();
    // Being configured is not enough: a documents directory that does not exist falls through to
    // the home folder, and without that either the answer is nothing.
    if (std::optional<std::string> documents = xdg::UserDir(xdg::UserDirKind::Documents, env);
        documents && host::IsDirectory(*documents))
        return documents;
    if (std::optional<std::string> home = xdg::Home(env); home && host::IsDirectory(*home))
        return home;
    return std::nullopt;
}

} // namespace shell

} // namespace shelltree
