// The SH* entry points that are not special-folder lookups.
#include "shell/DesktopFolder.h"
#include "shell/DesktopFolderOverride.h"
#include "shell/ItemIcons.h"
#include "shell/ItemIdList.h"
#include "shell/ItemPaths.h"
#include "shell/SystemImageList.h"

#include <cstring>

namespace {

ComPtr<IShellFolder>& desktopOverride() {
    static ComPtr<IShellFolder> folder;
    return folder;
}

} // namespace

namespace shell {

void SetDesktopFolderOverride(IShellFolder* folder) {
    desktopOverride() = ComPtr(folder);
}

} // namespace shell

HRESULT SHGetDesktopFolder(IShellFolder** ppshf) {
    if (!ppshf)
        return E_POINTER;
    if (desktopOverride()) {
        *ppshf = ComPtr(desktopOverride()).detach();
        return S_OK;
    }
    *ppshf = MakeCounted<shell::DesktopFolder>().detach();
    return S_OK;
}

BOOL SHGetPathFromIDListA(LPCITEMIDLIST pidl, LPSTR pszPath) {
    if (!pszPath)
        return FALSE;
    pszPath[0] = '\0';
    if (!pidl)
        return FALSE;
    const std::optional<std::string> path = shell::WindowsPathOfList(pidl);
    if (!path || path->size() > static_cast<std::size_t>(MAX_PATH))
        return FALSE;
    std::memcpy(pszPath, path->c_str(), path->size() + 1);
    return TRUE;
}

DWORD_PTR SHGetFileInfoA(LPCSTR pszPath, DWORD, SHFILEINFOA* psfi, UINT cbFileInfo, UINT uFlags) {
    // Only item ID lists are understood, and only the icon is looked up.
    if (!(uFlags & SHGFI_PIDL) || !(uFlags & SHGFI_SYSICONINDEX) || !pszPath)
        return 0;
    if (psfi && cbFileInfo < sizeof(SHFILEINFOA))
        return 0;
    const auto pidl = reinterpret_cast<LPCITEMIDLIST>(pszPath);
    if (!shell::IsWellFormedList(pidl))
        return 0;
    const HIMAGELIST list = shell::SystemImageList(uFlags & SHGFI_SMALLICON);
    const int index =
        shell::SystemIconIndex(list, shell::IconOfList(pidl, uFlags & SHGFI_OPENICON));
    if (psfi)
        psfi->iIcon = index;
    return reinterpret_cast<DWORD_PTR>(list);
}
