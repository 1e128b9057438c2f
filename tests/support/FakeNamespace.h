// A namespace that a test scripts completely, to install behind every entry point: a desktop tree
// of fake folders, special-folder locations, paths of lists, icon indexes and image lists, file
// attributes and host paths by path, and an allocator of its own that every list it hands out comes
// from.
//
//     support::FakeNamespace ns;
//     support::FakeShellFolder& drive = ns.Desktop().AddFolder("C:");
//     drive.AddFolder("Docs");
//     ns.ScriptSpecialFolder(CSIDL_PERSONAL, "C:\\Docs");
//     ns.ScriptPath("C:\\Docs", "C:\\Docs");
//     ns.ScriptIcon("C:\\Docs", {.index = 3, .openIndex = 4});
//     ns.ScriptFileAttributes("C:\\Docs", FILE_ATTRIBUTE_DIRECTORY);
//     ScopedNamespace installed(ns);
//
// An item is named by its path from the fake desktop: child names separated by backslashes, the
// empty text for the desktop itself. Script an item after adding it to the tree.
//
// Change notification: registrations are kept as the windows make them, and a test tells of the
// changes it made to the fake folders with Notify, which delivers them as the real namespace does:
//
//     docs.AddFolder("New");
//     ns.Notify({{SHCNE_MKDIR, "C:\\Docs\\New"}});
#pragma once

#include "support/CountingMalloc.h"
#include "support/FakeShellFolder.h"
#include "support/ItemLists.h"
#include "support/LeakCheckedTest.h"

#include "winapi/CommCtrl.h"
#include "winapi/Namespace.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace shelltree {

namespace support {

struct IconScript {
    int index;
    int openIndex; // with SHGFI_OPENICON
};

// A change to tell the registered windows of. Its items are named by path as the fake names its
// children (each name a NamedItem), so that an item that has gone can still be named; newPath
// only for a rename.
struct Change {
    LONG event;
    std::string path;
    std::string newPath = {};
};

class FakeNamespace final : public INamespace {
public:
    FakeNamespace();
    FakeNamespace(const FakeNamespace&) = delete;
    FakeNamespace& operator=(const FakeNamespace&) = delete;

    FakeShellFolder& Desktop() { return *FDesktop; }
    CountingMalloc& Allocator() { return *FAllocator; }

    // The special folder is located at the item's list, or with no item not located. Until
    // scripted, CSIDL_DESKTOP is located at the empty list and every other folder is not.
    void ScriptSpecialFolder(int csidl, std::optional<std::string> itemPath);
    // SHGetPathFromIDListA gives path for the item's list; for every other list, and for a path
    // longer than MAX_PATH, FALSE and the empty text. SHGetPathFromIDListEx gives it whole where
    // it fits the buffer.
    void ScriptPath(const std::string& itemPath, std::string path);
    // SHGetFileInfoA with SHGFI_PIDL | SHGFI_SYSICONINDEX gives the icon's index for the item's
    // list and the image list of the size asked; for every other list 0, the record untouched.
    void ScriptIcon(const std::string& itemPath, IconScript icon);
    // The image lists SHGetFileInfoA gives; until scripted two distinct handles of no real list.
    void ScriptImageLists(HIMAGELIST small, HIMAGELIST large);
    HIMAGELIST ImageList(bool small) const { return small ? FSmallList : FLargeList; }
    // GetFileAttributesA gives attributes for path, compared exactly but for a final backslash
    // after a name; INVALID_FILE_ATTRIBUTES for every other path.
    void ScriptFileAttributes(const std::string& path, DWORD attributes);
    // GetHostPathNameA gives hostPath for path, compared as ScriptFileAttributes compares; 0 for
    // every other path.
    void ScriptHostPath(const std::string& path, std::string hostPath);
    // The bytes of every path GetFileAttributesA has been asked about so far.
    std::size_t FileAttributeTextAsked() const { return FAttributeTextAsked; }

    HRESULT GetMalloc(IMalloc** ppMalloc) override;
    HRESULT GetDesktopFolder(IShellFolder** ppshf) override;
    HRESULT GetSpecialFolderLocation(HWND hwnd, int csidl, LPITEMIDLIST* ppidl) override;
    BOOL GetPathFromIDList(LPCITEMIDLIST pidl, LPSTR pszPath) override;
    BOOL GetPathFromIDListEx(LPCITEMIDLIST pidl, LPWSTR pszPath, DWORD cchPath,
                             GPFIDL_FLAGS uOpts) override;
    DWORD_PTR GetFileInfo(LPCSTR pszPath, DWORD dwFileAttributes, SHFILEINFOA* psfi,
                          UINT cbFileInfo, UINT uFlags) override;
    DWORD GetFileAttributes(LPCSTR lpFileName) override;
    BOOL GetHostPathName(LPCSTR lpszPath, std::string& hostPath) override;
    ULONG ChangeNotifyRegister(HWND hwnd, LONG fEvents, UINT wMsg, int cEntries,
                               const SHChangeNotifyEntry* pshcne) override;
    BOOL ChangeNotifyDeregister(ULONG ulID) override;

    // Registrations of the item's folder (named as for a Change) fail from now on (for a
    // registration of several folders: when every one of them is refused), as for a folder on a
    // network mount.
    void RefuseToFollow(const std::string& itemPath);
    // Delivers the changes, in their order, to every registration that follows the folder of an
    // item they name (its parent, or an ancestor for a recursive entry) or the folder itself: one
    // message per registration, with only the changes of the kinds it asked for. A registration
    // ended by the handling of an earlier message gets none; one made meanwhile gets none of
    // these. The lists are lent for the message only.
    void Notify(const std::vector<Change>& changes);
    // The folders followed now, as item paths of the names in their lists (sorted, each as often
    // as it is registered).
    std::vector<std::string> FollowedFolders() const;
    int Registrations() const { return static_cast<int>(FRegistrations.size()); }

private:
    struct Registration {
        HWND window;
        LONG events;
        UINT message;
        std::vector<std::pair<std::string, bool>> entries; // runs of items, recursive
    };
    // Whether the registration follows the item's folder (the folder itself with asFolder).
    static bool follows(const Registration& registration, LPCITEMIDLIST list, bool asFolder);

    using Items = std::vector<ItemBytes>;
    Items itemsOf(const std::string& itemPath) const;

    ComPtr<FakeShellFolder> FDesktop = FakeShellFolder::Create();
    ComPtr<CountingMalloc> FAllocator = CountingMalloc::Create();
    std::map<int, Items> FSpecialFolders;
    std::map<Items, std::string> FPaths;
    std::map<Items, IconScript> FIcons;
    std::map<std::string, DWORD> FAttributes;
    std::map<std::string, std::string> FHostPaths;
    std::map<ULONG, Registration> FRegistrations;
    std::vector<std::string> FRefused; // runs of items
    ULONG FNextRegistration = 1;
    std::size_t FAttributeTextAsked = 0;
    char FListTags[2] = {}; // the default image lists' handles point here
    HIMAGELIST FSmallList;
    HIMAGELIST FLargeList;
};

// A test on a fake namespace installed for the whole life of the test object. When the test ends,
// every block of the fake's allocator has come back to it (a block kept is a leak, which the base
// reports), no other block was freed into it, and the real namespace has answered no entry point.
class OnFakeNamespace : public LeakCheckedTest {
protected:
    OnFakeNamespace();
    ~OnFakeNamespace() override;

    FakeNamespace FNamespace;

private:
    ScopedNamespace FInstalled{FNamespace};
    std::size_t FRealCallsAtStart;
};

} // namespace support

} // namespace shelltree
