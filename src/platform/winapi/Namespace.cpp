// The SH* entry points, change notification's included, GetFileAttributesA and GetHostPathNameA:
// each checks its arguments, then asks the installed namespace.
#include "winapi/Namespace.h"

#include "winapi/FileApi.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace shelltree {

namespace {

// Atomic, so threads see either the old or the new pointer. It is only borrowed: swapping it does
// not wait for calls still running in the old namespace.
std::atomic<INamespace*> installed{nullptr};

// A call before any namespace is installed is the program's fault, and answering it with a
// failure would only hide where the fault is: say what to do, and stop.
INamespace& answering(const char* entryPoint) {
    // Loads once, so the pointer tested is the one returned even if another is installed in
    // between.
    if (INamespace* ns = installed.load())
        return *ns;
    std::fprintf(stderr,
                 "%s: no namespace is installed. Call InstallPlatform() (platform/Platform.h) at "
                 "the start of main, or InstallNamespace(), before the first shell call.\n",
                 entryPoint);
    std::abort();
}

} // namespace

INamespace* InstallNamespace(INamespace* ns) {
    // Reads the old pointer and stores the new one in a single step, so ScopedInstall puts back
    // exactly what it displaced.
    return installed.exchange(ns);
}

INamespace* InstalledNamespace() {
    return installed.load();
}

HRESULT SHGetMalloc(IMalloc** ppMalloc) {
    if (!ppMalloc)
        return E_POINTER;
    return answering("SHGetMalloc").GetMalloc(ppMalloc);
}

HRESULT SHGetDesktopFolder(IShellFolder** ppshf) {
    if (!ppshf)
        return E_POINTER;
    return answering("SHGetDesktopFolder").GetDesktopFolder(ppshf);
}

HRESULT SHGetSpecialFolderLocation(HWND hwnd, int csidl, LPITEMIDLIST* ppidl) {
    if (!ppidl)
        return E_POINTER;
    *ppidl = nullptr;
    return answering("SHGetSpecialFolderLocation").GetSpecialFolderLocation(hwnd, csidl, ppidl);
}

BOOL SHGetPathFromIDListA(LPCITEMIDLIST pidl, LPSTR pszPath) {
    if (!pszPath)
        return FALSE;
    // Done before the list is checked, so a null list also leaves a terminated text.
    pszPath[0] = '\0';
    if (!pidl)
        return FALSE;
    return answering("SHGetPathFromIDListA").GetPathFromIDList(pidl, pszPath);
}

BOOL SHGetPathFromIDListEx(LPCITEMIDLIST pidl, LPWSTR pszPath, DWORD cchPath, GPFIDL_FLAGS uOpts) {
    // Even the empty text needs room for its NUL, hence no zero size.
    if (!pszPath || cchPath == 0)
        return FALSE;
    pszPath[0] = u'\0';
    if (!pidl)
        return FALSE;
    return answering("SHGetPathFromIDListEx").GetPathFromIDListEx(pidl, pszPath, cchPath, uOpts);
}

DWORD_PTR SHGetFileInfoA(LPCSTR pszPath, DWORD dwFileAttributes, SHFILEINFOA* psfi, UINT cbFileInfo,
                         UINT uFlags) {
    // The size matters only when a record is given; a null psfi passes with any cbFileInfo.
    if (!pszPath || (psfi && cbFileInfo < sizeof(SHFILEINFOA)))
        return 0;
    return answering("SHGetFileInfoA")
        .GetFileInfo(pszPath, dwFileAttributes, psfi, cbFileInfo, uFlags);
}

DWORD GetFileAttributesA(LPCSTR lpFileName) {
    if (!lpFileName)
        return INVALID_FILE_ATTRIBUTES;
    return answering("GetFileAttributesA").GetFileAttributes(lpFileName);
}

DWORD GetHostPathNameA(LPCSTR lpszPath, LPSTR lpszHostPath, DWORD cchBuffer) {
    if (!lpszPath)
        return 0;
    std::string hostPath;
    // An empty path counts as failure because 0 is the failure answer. The upper bound keeps
    // length + 1 below from wrapping to 0.
    if (!answering("GetHostPathNameA").GetHostPathName(lpszPath, hostPath) || hostPath.empty() ||
        hostPath.size() >= std::numeric_limits<DWORD>::max())
        return 0;
    const auto length = static_cast<DWORD>(hostPath.size());
    // "/home/ann" has 9 characters: a buffer of 9 gets nothing and the answer 10, a buffer of 10
    // gets the path and the answer 9. An answer below cchBuffer thus means the path was copied.
    if (!lpszHostPath || cchBuffer <= length)
        return length + 1;
    std::memcpy(lpszHostPath, hostPath.c_str(), hostPath.size() + 1);
    return length;
}

ULONG SHChangeNotifyRegister(HWND hwnd, LONG fEvents, UINT wMsg, int cEntries,
                             const SHChangeNotifyEntry* pshcne) {
    if (!hwnd || fEvents == 0 || cEntries <= 0 || !pshcne)
        return 0;
    // One null list refuses the whole registration, before the namespace sees any entry.
    for (int i = 0; i < cEntries; ++i)
        if (!pshcne[i].pidl)
            return 0;
    return answering("SHChangeNotifyRegister")
        .ChangeNotifyRegister(hwnd, fEvents, wMsg, cEntries, pshcne);
}

BOOL SHChangeNotifyDeregister(ULONG ulID) {
    // 0 is what a failed registration answers, so handing it back is harmless, even with no
    // namespace installed, as answering() is not reached.
    if (ulID == 0)
        return FALSE;
    return answering("SHChangeNotifyDeregister").ChangeNotifyDeregister(ulID);
}
} // namespace shelltree
