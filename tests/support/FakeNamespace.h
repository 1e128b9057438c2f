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

private:
    using Items = std::vector<ItemBytes>;
    Items itemsOf(const std::string& itemPath) const;

    ComPtr<FakeShellFolder> FDesktop = FakeShellFolder::Create();
    ComPtr<CountingMalloc> FAllocator = CountingMalloc::Create();
    std::map<int, Items> FSpecialFolders;
    std::map<Items, std::string> FPaths;
    std::map<Items, IconScript> FIcons;
    std::map<std::string, DWORD> FAttributes;
    std::map<std::string, std::string> FHostPaths;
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
