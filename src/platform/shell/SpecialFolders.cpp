/*
 * Turns a CSIDL number into an absolute item list. The desktop is the empty list; a number in the
 * first table is resolved to a host directory, which must exist and is then parsed as a Windows
 * path; a number in the second becomes a list of one virtual item. The tables hold functions
 * instead of paths, so a location is worked out when it is asked for.
 */
#include "shell/SpecialFolders.h"

#include "shell/DesktopFolder.h"
#include "shell/DriveMap.h"
#include "shell/ItemIdList.h"
#include "shell/ItemKinds.h"
#include "shell/virtual/VirtualItemKinds.h"
#include "shell/xdg/BaseDirs.h"
#include "shell/xdg/Environment.h"
#include "shell/xdg/Paths.h"
#include "shell/xdg/SpecialDirs.h"
#include "shell/xdg/UserDirs.h"

#include <string>
#include <sys/stat.h>

namespace shell {
namespace {

using Location = std::optional<std::string> (*)(const xdg::Environment&);

// The kind is a template argument, so that each instance has the plain signature of Location and
// fits in the table.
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
    {CSIDL_BITBUCKET, KindByte(VirtualKind::Trash), xdg::DataHome},
    {CSIDL_STARTMENU, KindByte(VirtualKind::StartMenu), nullptr},
    {CSIDL_DRIVES, static_cast<BYTE>(ItemKind::Computer), nullptr},
    {CSIDL_NETWORK, KindByte(VirtualKind::Network), nullptr},
};

// The absolute list of an existing host directory, through the Windows path of the mapped drive
// that holds it.
HRESULT locateDirectory(const std::optional<std::string>& directory, LPITEMIDLIST* list) {
    // The failures up to the parsing leave *list unwritten, so a caller has to look at the status
    // first.
    if (!directory || directory->empty())
        return HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
    const std::string host = xdg::NormalPath(*directory);
    struct stat info;
    // stat follows symbolic links, so a link to a directory passes, while a file or a dangling
    // link counts as not found.
    if (stat(host.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
    // A directory that no mapped drive holds has no Windows path, and so no list either.
    const std::optional<std::string> windowsPath = WindowsPathFromHostPath(host);
    if (!windowsPath)
        return HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
    return MakeCounted<DesktopFolder>()->ParsePath(*windowsPath, list);
}

HRESULT newList(std::string_view items, LPITEMIDLIST* list) {
    *list = NewList(items);
    return *list ? S_OK : E_OUTOFMEMORY;
}

} // namespace

HRESULT LocateSpecialFolder(int csidl, LPITEMIDLIST* list) {
    const xdg::Environment& env = xdg::ProcessEnvironment();
    // The desktop is the root that absolute lists start from, so its own list has no items.
    if (csidl == CSIDL_DESKTOP)
        return newList(std::string(), list);
    for (const FileSystemSpecialFolder& folder : fileSystemFolders)
        if (folder.csidl == csidl)
            return locateDirectory(folder.directory(env), list);
    for (const VirtualSpecialFolder& folder : virtualFolders) {
        if (folder.csidl != csidl)
            continue;
        // Only whether the backing place is known matters here: its path is dropped, and the
        // directory need not exist.
        if (folder.backing && !folder.backing(env))
            return HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
        std::string item;
        // The item's data is the kind byte alone.
        AppendItem(item, std::string(1, static_cast<char>(folder.kind)));
        return newList(item, list);
    }
    // CSIDL_SENDTO has nothing to stand for here, like every number outside the table.
    return E_FAIL;
}

} // namespace shell
