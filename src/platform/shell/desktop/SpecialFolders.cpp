#include "shell/desktop/SpecialFolders.h"

#include "shell/desktop/DesktopFolder.h"
#include "shell/filesystem/DriveMap.h"
#include "shell/filesystem/FileSystemItem.h"
#include "shell/host/Paths.h"
#include "shell/icons/UserFolderIcons.h"
#include "shell/items/ItemIdList.h"
#include "shell/items/ItemKinds.h"
#include "shell/virtual/VirtualItemKinds.h"
#include "shell/xdg/BaseDirs.h"
#include "shell/xdg/Environment.h"
#include "shell/xdg/SpecialDirs.h"
#include "shell/xdg/SystemTables.h"
#include "shell/xdg/Trash.h"
#include "shell/xdg/UserDirs.h"

#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace shelltree {

namespace shell {
namespace {

using Location = std::optional<std::string> (*)(const xdg::Environment&);

template <xdg::UserDirKind kind> std::optional<std::string> userDir(const xdg::Environment& env) {
    return xdg::UserDir(kind, env);
}

std::optional<std::string> fontsDir(const xdg::Environment& env) {
    return xdg::FontsDir(env);
}

struct FileSystemSpecialFolder {
    int csidl;
    Location directory;
};

constexpr FileSystemSpecialFolder fileSystemFolders[] = {
    {CSIDL_PROGRAMS, xdg::UserApplicationsDir},
    {CSIDL_PERSONAL, userDir<xdg::UserDirKind::Documents>},
    {CSIDL_STARTUP, xdg::AutostartDir},
    {CSIDL_DESKTOPDIRECTORY, userDir<xdg::UserDirKind::Desktop>},
    {CSIDL_NETHOOD, xdg::NetworkShortcutsDir},
    {CSIDL_FONTS, fontsDir},
    {CSIDL_TEMPLATES, userDir<xdg::UserDirKind::Templates>},
};

struct VirtualSpecialFolder {
    int csidl;
    BYTE kind;
    // Where the folder's entries live; the folder is not located without it. Null: always there.
    Location backing;
};

constexpr VirtualSpecialFolder virtualFolders[] = {
    {CSIDL_CONTROLS, KindByte(VirtualKind::ControlPanel), nullptr},
    {CSIDL_PRINTERS, KindByte(VirtualKind::Printers), nullptr},
    {CSIDL_FAVORITES, KindByte(VirtualKind::Favorites), xdg::ConfigHome},
    {CSIDL_RECENT, KindByte(VirtualKind::Recent), xdg::DataHome},
    {CSIDL_BITBUCKET, KindByte(VirtualKind::Trash), xdg::PlacedTrashDir},
    {CSIDL_STARTMENU, KindByte(VirtualKind::StartMenu), nullptr},
    {CSIDL_DRIVES, static_cast<BYTE>(ItemKind::Computer), nullptr},
    {CSIDL_NETWORK, KindByte(VirtualKind::Network), nullptr},
};

// The absolute list of an existing local host directory, through the Windows path of the mapped
// drive that holds it.
HRESULT locateLocalDirectory(const std::string& host, LPITEMIDLIST* list) {
    struct stat info;
    if (stat(host.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
    const std::optional<std::string> windowsPath = WindowsPathFromHostPath(host);
    if (!windowsPath)
        return HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
    return MakeCounted<DesktopFolder>()->ParsePath(*windowsPath, list);
}

// The list of a directory on a network mount, which a dead server would leave hanging: the
// nearest ancestor off the mounts is located as usual, the names below it are taken as written.
HRESULT locateUntouched(const std::string& host, const xdg::NetworkMounts& mounts,
                        LPITEMIDLIST* list) {
    std::filesystem::path local = host;
    std::vector<std::string> names; // below the local ancestor, the last first
    while (xdg::LiesOnNetworkMount(local.native(), mounts)) {
        if (local == local.root_path())
            return HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
        names.push_back(local.filename().native());
        local = local.parent_path();
    }
    LPITEMIDLIST head = nullptr;
    if (const HRESULT hr = locateLocalDirectory(local.native(), &head); FAILED(hr))
        return hr;
    std::string below;
    for (auto name = names.rbegin(); name != names.rend(); ++name)
        AppendFileSystemItem(below, true, *name);
    LPITEMIDLIST tail = NewList(below);
    *list = tail ? NewJoinedList(ItemsOf(head), tail) : nullptr;
    FreeList(tail);
    FreeList(head);
    return *list ? S_OK : E_OUTOFMEMORY;
}

HRESULT locateDirectory(const std::optional<std::string>& directory, LPITEMIDLIST* list) {
    if (!directory || directory->empty())
        return HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
    const std::string host = host::NormalPath(*directory);
    const std::shared_ptr<const xdg::NetworkMounts> mounts = xdg::CurrentNetworkMounts();
    if (xdg::LiesOnNetworkMount(host, *mounts))
        return locateUntouched(host, *mounts, list);
    return locateLocalDirectory(host, list);
}

HRESULT newList(std::string_view items, LPITEMIDLIST* list) {
    *list = NewList(items);
    return *list ? S_OK : E_OUTOFMEMORY;
}

} // namespace

HRESULT LocateSpecialFolder(int csidl, LPITEMIDLIST* list) {
    // The icon of the folder located is asked for next, with no listing in between.
    UserFoldersMayHaveChanged();
    const xdg::Environment& env = xdg::ProcessEnvironment();
    if (csidl == CSIDL_DESKTOP)
        return newList(std::string(), list);
    for (const FileSystemSpecialFolder& folder : fileSystemFolders)
        if (folder.csidl == csidl)
            return locateDirectory(folder.directory(env), list);
    for (const VirtualSpecialFolder& folder : virtualFolders) {
        if (folder.csidl != csidl)
            continue;
        if (folder.backing && !folder.backing(env))
            return HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
        std::string item;
        AppendItem(item, std::string(1, static_cast<char>(folder.kind)));
        return newList(item, list);
    }
    // CSIDL_SENDTO has nothing to stand for here, like every number outside the table.
    return E_FAIL;
}

} // namespace shell

} // namespace shelltree
