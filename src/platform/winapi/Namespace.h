// The switch behind the SH* entry points (change notification included), GetFileAttributesA and
// GetHostPathNameA: whichever
// namespace is installed answers them for the whole process. The surface has none of its own: a
// program installs the real one at start-up (InstallPlatform, or shell::RealNamespace()), a test
// a fake. An entry point called while none is installed stops the program with a message that
// says so, as a shell call before start-up is a fault of the program, not an answer.
//
// Lists go back to the allocator they came from. SHGetMalloc answers the installed namespace's
// allocator, and every list that namespace hands out comes from it. So install a namespace before
// anything takes an allocator or a list from it (the control's ShellMalloc included), and take it
// out only after all of them have been freed; a holder of lists that spans an install must free
// them through the allocator it took with them, never through a later SHGetMalloc.
#pragma once

#include "winapi/ChangeNotify.h"
#include "winapi/ScopedInstall.h"
#include "winapi/ShlObj.h"

#include <string>

namespace shelltree {

// One namespace: the entry points without their prefix, each called with the arguments its entry
// point was given once the entry point has checked them: the out pointers and the path are not
// null, an info record, when given, is at least sizeof(SHFILEINFOA), and a registration has a
// window, asks for some kind of change and names at least one folder, each by a list.
class INamespace {
public:
    // The allocator, with a reference for the caller.
    virtual HRESULT GetMalloc(IMalloc** ppMalloc) = 0;
    virtual HRESULT GetDesktopFolder(IShellFolder** ppshf) = 0;
    // *ppidl is null on entry and stays null when the folder is not located.
    virtual HRESULT GetSpecialFolderLocation(HWND hwnd, int csidl, LPITEMIDLIST* ppidl) = 0;
    // pszPath already holds the empty text.
    virtual BOOL GetPathFromIDList(LPCITEMIDLIST pidl, LPSTR pszPath) = 0;
    // pszPath already holds the empty text; cchPath is at least 1.
    virtual BOOL GetPathFromIDListEx(LPCITEMIDLIST pidl, LPWSTR pszPath, DWORD cchPath,
                                     GPFIDL_FLAGS uOpts) = 0;
    virtual DWORD_PTR GetFileInfo(LPCSTR pszPath, DWORD dwFileAttributes, SHFILEINFOA* psfi,
                                  UINT cbFileInfo, UINT uFlags) = 0;
    virtual DWORD GetFileAttributes(LPCSTR lpFileName) = 0;
    // The whole host path, however long, into hostPath; FALSE when the path names nothing. The
    // entry point copies it into the caller's buffer.
    virtual BOOL GetHostPathName(LPCSTR lpszPath, std::string& hostPath) = 0;
    virtual ULONG ChangeNotifyRegister(HWND hwnd, LONG fEvents, UINT wMsg, int cEntries,
                                       const SHChangeNotifyEntry* pshcne) = 0;
    // ulID is not 0.
    virtual BOOL ChangeNotifyDeregister(ULONG ulID) = 0;

protected:
    ~INamespace() = default;
};

// Installs the namespace (null: none) and gives the one it replaces (null for none). The namespace
// is borrowed: it must stay alive until it is replaced.
INamespace* InstallNamespace(INamespace* ns);
// The namespace installed now, null for none.
INamespace* InstalledNamespace();

// Installs a namespace for its own lifetime, then puts back the one that was there before.
using ScopedNamespace = ScopedInstall<INamespace, InstallNamespace>;

} // namespace shelltree
