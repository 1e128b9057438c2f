// The namespace of this machine behind the entry points: the desktop and its folders, the special
// folders, paths, icons and attributes, each answered by the room that knows it.
#include "shell/RealNamespace.h"

#include "shell/desktop/DesktopFolder.h"
#include "shell/desktop/ItemIcons.h"
#include "shell/desktop/ItemPaths.h"
#include "shell/desktop/SpecialFolders.h"
#include "shell/filesystem/FileAttributes.h"
#include "shell/filesystem/TypedPaths.h"
#include "shell/icons/SystemImageList.h"
#include "shell/items/ItemIdList.h"
#include "shell/items/ShellAllocator.h"
#include "shell/notify/ChangeLoop.h"
#include "winapi/TextConv.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <type_traits>

namespace shelltree {

namespace {

// Holds no state but a call counter, which each entry point raises first, so calls that end in
// failure count as well.
class RealNamespace final : public INamespace {
public:
    HRESULT GetMalloc(IMalloc** ppMalloc) override {
        ++FCalls;
        *ppMalloc = &shell::ProcessAllocator();
        return S_OK;
    }
    // Each call makes a new desktop folder, and detach leaves its reference to the caller, who has
    // to release it.
    HRESULT GetDesktopFolder(IShellFolder** ppshf) override {
        ++FCalls;
        *ppshf = MakeCounted<shell::DesktopFolder>().detach();
        return S_OK;
    }
    HRESULT GetSpecialFolderLocation(HWND, int csidl, LPITEMIDLIST* ppidl) override {
        ++FCalls;
        return shell::LocateSpecialFolder(csidl, ppidl);
    }
    BOOL GetPathFromIDList(LPCITEMIDLIST pidl, LPSTR pszPath) override {
        ++FCalls;
        const std::optional<std::string> path = shell::WindowsPathOfList(pidl);
        if (!path || path->size() > static_cast<std::size_t>(MAX_PATH))
            return FALSE;
        std::memcpy(pszPath, path->c_str(), path->size() + 1);
        return TRUE;
    }
    BOOL GetPathFromIDListEx(LPCITEMIDLIST pidl, LPWSTR pszPath, DWORD cchPath,
                             GPFIDL_FLAGS) override {
        ++FCalls;
        const std::optional<std::string> path = shell::WindowsPathOfList(pidl);
        // A missing path becomes an empty string only so that wide can be const; the test below
        // still looks at path itself.
        const std::u16string wide = path ? AnsiToWide(*path) : std::u16string();
        // cchPath counts UTF-16 units including the terminator, so 9 units fit a buffer of 10 but
        // not one of 9.
        if (!path || wide.size() >= cchPath)
            return FALSE;
        std::copy(wide.begin(), wide.end(), pszPath);
        pszPath[wide.size()] = u'\0';
        return TRUE;
    }
    DWORD_PTR GetFileInfo(LPCSTR pszPath, DWORD, SHFILEINFOA* psfi, UINT, UINT uFlags) override {
        ++FCalls;
        // Only item ID lists are understood, and only the icon is looked up.
        if (!(uFlags & SHGFI_PIDL) || !(uFlags & SHGFI_SYSICONINDEX))
            return 0;
        // With SHGFI_PIDL set, the path argument is really a pointer to an item ID list, hence the
        // cast. It is checked for form before anything walks it.
        const auto pidl = reinterpret_cast<LPCITEMIDLIST>(pszPath);
        if (!shell::IsWellFormedList(pidl))
            return 0;
        const HIMAGELIST list = shell::SystemImageList(uFlags & SHGFI_SMALLICON);
        const int index = shell::IconIndexOfList(pidl, uFlags & SHGFI_OPENICON);
        // The two results travel separately: the index goes into the optional structure, while the
        // image list it belongs to is the return value. A caller without a structure still gets
        // the list.
        if (psfi)
            psfi->iIcon = index;
        return reinterpret_cast<DWORD_PTR>(list);
    }
    DWORD GetFileAttributes(LPCSTR lpFileName) override {
        ++FCalls;
        return shell::FileAttributesOf(lpFileName);
    }
    BOOL GetHostPathName(LPCSTR lpszPath, std::string& hostPath) override {
        ++FCalls;
        std::optional<std::string> path = shell::HostPathOfTypedPath(lpszPath);
        // On failure hostPath keeps what the caller had in it.
        if (!path)
            return FALSE;
        hostPath = std::move(*path);
        return TRUE;
    }

    // The registration is held by the process-wide change loop, not by this object. The number
    // returned is what ChangeNotifyDeregister takes to end it.
    ULONG ChangeNotifyRegister(HWND hwnd, LONG fEvents, UINT wMsg, int cEntries,
                               const SHChangeNotifyEntry* pshcne) override {
        ++FCalls;
        return shell::ProcessChangeLoop().Register(hwnd, fEvents, wMsg,
                                                   {pshcne, static_cast<std::size_t>(cEntries)});
    }
    BOOL ChangeNotifyDeregister(ULONG ulID) override {
        ++FCalls;
        return shell::ProcessChangeLoop().Deregister(ulID) ? TRUE : FALSE;
    }

    std::size_t Calls() const { return FCalls.load(); }

private:
    // Atomic, so that calls from several threads are all counted without a lock.
    std::atomic<std::size_t> FCalls{0};
};

// Nothing to destroy, so nothing is destroyed at exit: lists freed by statics still reach it.
static_assert(std::is_trivially_destructible_v<RealNamespace>);

// The object is built on first use, which makes it usable from the constructors of other statics.
// Both functions below go through here, so the counter read is that of the namespace handed out.
RealNamespace& real() {
    static RealNamespace ns;
    return ns;
}

} // namespace

namespace shell {

// Inside shell the name RealNamespace means this function and hides the class, so the object is
// reached through real(), which is defined outside shell.
INamespace& RealNamespace() {
    return real();
}

std::size_t RealEntryPointCalls() {
    return real().Calls();
}

} // namespace shell

} // namespace shelltree
