// The SH* entry points and GetFileAttributesA: each checks its arguments, then asks the installed
// namespace, the real one when none is.
#include "shell/RealNamespace.h"

#include "shell/desktop/DesktopFolder.h"
#include "shell/desktop/ItemIcons.h"
#include "shell/desktop/ItemPaths.h"
#include "shell/desktop/SpecialFolders.h"
#include "shell/filesystem/FileAttributes.h"
#include "shell/icons/SystemImageList.h"
#include "shell/icons/UserFolderIcons.h"
#include "shell/items/ItemIdList.h"
#include "shell/items/ShellAllocator.h"
#include "winapi/FileApi.h"
#include "winapi/Namespace.h"
#include "winapi/TextConv.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace {

// Answers from the real machine and relies on the entry points below for argument checks: output
// pointers, lists and path texts arrive here non-null, and only psfi may be null.
class RealNamespace final : public INamespace {
public:
    HRESULT GetMalloc(IMalloc** ppMalloc) override {
        *ppMalloc = &shell::ProcessAllocator();
        return S_OK;
    }
    HRESULT GetDesktopFolder(IShellFolder** ppshf) override {
        *ppshf = MakeCounted<shell::DesktopFolder>().detach();
        return S_OK;
    }
    HRESULT GetSpecialFolderLocation(HWND, int csidl, LPITEMIDLIST* ppidl) override {
        shell::UserFoldersMayHaveChanged();
        return shell::LocateSpecialFolder(csidl, ppidl);
    }
    BOOL GetPathFromIDList(LPCITEMIDLIST pidl, LPSTR pszPath) override {
        const std::optional<std::string> path = shell::WindowsPathOfList(pidl);
        if (!path || path->size() > static_cast<std::size_t>(MAX_PATH))
            return FALSE;
        std::memcpy(pszPath, path->c_str(), path->size() + 1);
        return TRUE;
    }
    BOOL GetPathFromIDListEx(LPCITEMIDLIST pidl, LPWSTR pszPath, DWORD cchPath,
                             GPFIDL_FLAGS) override {
        const std::optional<std::string> path = shell::WindowsPathOfList(pidl);
        const std::u16string wide = path ? AnsiToWide(*path) : std::u16string();
        // Equality fails as well, because the terminator needs a unit of its own: a path of 20
        // units needs cchPath of at least 21.
        if (!path || wide.size() >= cchPath)
            return FALSE;
        std::copy(wide.begin(), wide.end(), pszPath);
        pszPath[wide.size()] = u'\0';
        return TRUE;
    }
    DWORD_PTR GetFileInfo(LPCSTR pszPath, DWORD, SHFILEINFOA* psfi, UINT, UINT uFlags) override {
        // Only item ID lists are understood, and only the icon is looked up.
        if (!(uFlags & SHGFI_PIDL) || !(uFlags & SHGFI_SYSICONINDEX))
            return 0;
        const auto pidl = reinterpret_cast<LPCITEMIDLIST>(pszPath);
        // The list is checked before the icon lookup reads through it.
        if (!shell::IsWellFormedList(pidl))
            return 0;
        const HIMAGELIST list = shell::SystemImageList(uFlags & SHGFI_SMALLICON);
        // The index is looked up in the very list that is returned, so the two belong together; an
        // index is not to be used with a list fetched for the other size.
        const int index =
            shell::SystemIconIndex(list, shell::IconOfList(pidl, uFlags & SHGFI_OPENICON));
        if (psfi)
            psfi->iIcon = index;
        return reinterpret_cast<DWORD_PTR>(list);
    }
    DWORD GetFileAttributes(LPCSTR lpFileName) override {
        return shell::FileAttributesOf(lpFileName);
    }
};

// Null means that the real namespace answers. The pointer is not owned: whoever installs a
// namespace keeps it alive while it is installed.
std::atomic<INamespace*> installed{nullptr};
// Raised only in answering(), so calls refused for their arguments or sent to an installed
// namespace do not count.
std::atomic<std::size_t> realCalls{0};

// Chooses who answers one call. The pointer is loaded once, so a namespace swapped in by another
// thread takes effect from the next call and cannot turn the tested pointer into null.
INamespace& answering() {
    if (INamespace* ns = installed.load())
        return *ns;
    static RealNamespace real; // stateless, so usable by statics that free lists at exit
    ++realCalls;
    return real;
}

} // namespace

namespace shell {

std::size_t RealEntryPointCalls() {
    return realCalls.load();
}

} // namespace shell

// Returns the namespace installed before, or null if there was none, so a caller can put it back
// later. Passing null brings back the real one. The exchange is one atomic step, so two callers
// cannot both receive the same predecessor.
INamespace* InstallNamespace(INamespace* ns) {
    return installed.exchange(ns);
}

HRESULT SHGetMalloc(IMalloc** ppMalloc) {
    if (!ppMalloc)
        return E_POINTER;
    return answering().GetMalloc(ppMalloc);
}

HRESULT SHGetDesktopFolder(IShellFolder** ppshf) {
    if (!ppshf)
        return E_POINTER;
    return answering().GetDesktopFolder(ppshf);
}

// The result is cleared before the namespace is asked, so a namespace that fails without writing
// to it leaves null rather than a stale pointer.
HRESULT SHGetSpecialFolderLocation(HWND hwnd, int csidl, LPITEMIDLIST* ppidl) {
    if (!ppidl)
        return E_POINTER;
    *ppidl = nullptr;
    return answering().GetSpecialFolderLocation(hwnd, csidl, ppidl);
}

// The buffer is emptied before the list is tested, so a null list, or a namespace that fails
// without writing, leaves an empty string.
BOOL SHGetPathFromIDListA(LPCITEMIDLIST pidl, LPSTR pszPath) {
    if (!pszPath)
        return FALSE;
    pszPath[0] = '\0';
    if (!pidl)
        return FALSE;
    return answering().GetPathFromIDList(pidl, pszPath);
}

BOOL SHGetPathFromIDListEx(LPCITEMIDLIST pidl, LPWSTR pszPath, DWORD cchPath, GPFIDL_FLAGS uOpts) {
    // A buffer of zero units cannot hold even the terminator written next.
    if (!pszPath || cchPath == 0)
        return FALSE;
    pszPath[0] = u'\0';
    if (!pidl)
        return FALSE;
    return answering().GetPathFromIDListEx(pidl, pszPath, cchPath, uOpts);
}

DWORD_PTR SHGetFileInfoA(LPCSTR pszPath, DWORD dwFileAttributes, SHFILEINFOA* psfi, UINT cbFileInfo,
                         UINT uFlags) {
    // The size matters only when there is a structure to fill; one smaller than SHFILEINFOA is
    // refused, since a write could run past its end. pszPath must be non-null even when it carries
    // an item ID list.
    if (!pszPath || (psfi && cbFileInfo < sizeof(SHFILEINFOA)))
        return 0;
    return answering().GetFileInfo(pszPath, dwFileAttributes, psfi, cbFileInfo, uFlags);
}

// A null path gets the same answer as a path that cannot be found, without asking the namespace.
DWORD GetFileAttributesA(LPCSTR lpFileName) {
    if (!lpFileName)
        return INVALID_FILE_ATTRIBUTES;
    return answering().GetFileAttributes(lpFileName);
}
