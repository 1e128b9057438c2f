/*
 * Presents the mapped drives as items that hold nothing but a kind byte and a letter.
 * DriveLetterOf checks and decodes such an item, and binding, comparing, attributes and names all
 * start from it. The host directory is looked up from the letter at each use, so an item can
 * outlive its drive's mapping; binding and naming then fail with path not found.
 */
#include "shell/desktop/ComputerFolder.h"

#include "shell/filesystem/DriveMap.h"
#include "shell/filesystem/FileSystemFolder.h"
#include "shell/filesystem/HostProbes.h"
#include "shell/filesystem/TypedPaths.h"
#include "shell/folder/DisplayNameFlags.h"
#include "shell/folder/StrRetText.h"
#include "shell/folder/Translations.h"
#include "shell/host/Paths.h"
#include "shell/items/ItemKinds.h"
#include "shell/xdg/SystemTables.h"
#include "winapi/TextConv.h"

#include <QtGlobal>

namespace shelltree {

namespace shell {

namespace {

// Two bytes, the form that DriveLetterOf accepts.
std::string driveItemData(char letter) {
    return {static_cast<char>(ItemKind::Drive), letter};
}

// "Local Disk (C:)" for the host's root, else the directory's own name: "data (D:)".
std::string driveDisplayName(char letter, const std::string& hostDir) {
    const std::string base = host::BaseName(hostDir);
    const std::string label =
        base == "/" ? Translated(QT_TRANSLATE_NOOP("shell", "Local Disk")) : base;
    // A long label gives way, so that the letter stays in the name.
    const std::string suffix = std::string(" (") + letter + ":)";
    // MAX_PATH is 260: one byte is kept for the terminating null and five for " (C:)", which
    // leaves 254 for the label.
    return std::string(CutAtCharacter(label, MAX_PATH - 1 - suffix.size())) + suffix;
}

} // namespace

std::optional<char> ComputerFolder::DriveLetterOf(ItemBytes item) {
    const std::string_view data = ItemData(item);
    // The size is tested first, so that both bytes exist when they are read; lowercase letters are
    // refused.
    if (data.size() != 2 || static_cast<ItemKind>(data[0]) != ItemKind::Drive || data[1] < 'A' ||
        data[1] > 'Z')
        return std::nullopt;
    return data[1];
}

HRESULT ComputerFolder::ParsePath(std::string_view path, LPITEMIDLIST* list) {
    *list = nullptr;
    ResolvedPath resolved;
    if (const HRESULT hr = ResolveTypedPath(path, resolved); FAILED(hr))
        return hr;
    std::string items;
    AppendItem(items, driveItemData(resolved.letter));
    // The drive comes first, then the entries below it: "C:\dir\sub" becomes [C][dir][sub],
    // relative to this folder.
    items += ItemsOfEntries(resolved.entries);
    *list = NewList(items);
    return *list ? S_OK : E_OUTOFMEMORY;
}

HRESULT ComputerFolder::ListItems(SHCONTF flags, std::string& items) {
    // Drives are folders, so a caller who asks for non-folders alone gets no items and still S_OK.
    if (flags & SHCONTF_FOLDERS)
        for (char letter : MappedDrives())
            AppendItem(items, driveItemData(letter));
    return S_OK;
}

std::string ComputerFolder::listingStamp() {
    // With drives C and D at generation 7 the stamp is "CD 7"; a change of either part changes the
    // text.
    return MappedDrives() + ' ' + std::to_string(xdg::MountTableGeneration());
}

HRESULT ComputerFolder::bindItem(ItemBytes item, ComPtr<IShellFolder>& folder) {
    const std::optional<char> letter = DriveLetterOf(item);
    if (!letter)
        return E_INVALIDARG;
    std::optional<std::string> hostDir = DriveHostDir(*letter);
    if (!hostDir)
        return HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
    folder = MakeCounted<FileSystemFolder>(std::move(*hostDir));
    return S_OK;
}

std::optional<int> ComputerFolder::compareItems(ItemBytes a, ItemBytes b) {
    const std::optional<char> letterA = DriveLetterOf(a);
    const std::optional<char> letterB = DriveLetterOf(b);
    if (!letterA || !letterB)
        return std::nullopt;
    // The letters' distance gives the order: C against D is -1, and equal letters give 0.
    return int(*letterA) - int(*letterB);
}

std::optional<SFGAOF> ComputerFolder::attributesOfItem(ItemBytes item, SFGAOF asked) {
    const std::optional<char> letter = DriveLetterOf(item);
    if (!letter)
        return std::nullopt;
    SFGAOF attributes = SFGAO_FOLDER | SFGAO_FILESYSANCESTOR | SFGAO_FILESYSTEM;
    // Looking for a subdirectory reads the host's disk, so it is done only when the caller asks
    // for this bit.
    if (asked & SFGAO_HASSUBFOLDER) {
        const std::optional<std::string> hostDir = DriveHostDir(*letter);
        if (hostDir && DirectoryHasSubdirectory(*hostDir))
            attributes |= SFGAO_HASSUBFOLDER;
    }
    // The caller gets back no bit that it did not ask for.
    return attributes & asked;
}

HRESULT ComputerFolder::displayNameOfItem(ItemBytes item, SHGDNF flags, STRRET* name) {
    const std::optional<char> letter = DriveLetterOf(item);
    if (!letter)
        return E_INVALIDARG;
    const std::optional<std::string> hostDir = DriveHostDir(*letter);
    if (!hostDir)
        return HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
    // Both the full path and the parsing name within the folder are the drive's root, "C:\"; other
    // requests get the label with the letter.
    if (AsksForFullPath(flags) || AsksForParsingNameInFolder(flags))
        SetStrRetText(name, std::string{*letter, ':', '\\'});
    else
        SetStrRetText(name, driveDisplayName(*letter, *hostDir));
    return S_OK;
}

} // namespace shell

} // namespace shelltree
