// What every folder of the namespace shares: reference counting, the slots it does not offer, and
// the walk of multi-item lists level by level, so that a folder only answers for its own items.
// A folder object keeps what it learns without locks: one thread at a time may use it.
#pragma once

#include "shell/items/ItemIdList.h"
#include "winapi/ComObject.h"
#include "winapi/ShlObj.h"

#include <optional>
#include <string_view>
#include <utility>

namespace shell {

class FolderBase : public ComObject<IShellFolder, IID_IShellFolder> {
public:
    // Converts the name to the ANSI code page and hands it to ParsePath.
    HRESULT ParseDisplayName(HWND hwnd, IBindCtx* pbc, LPWSTR pszDisplayName, ULONG* pchEaten,
                             LPITEMIDLIST* ppidl, ULONG* pdwAttributes) override;
    // A display name in the ANSI code page to a new list relative to this folder; *list is null
    // on failure.
    virtual HRESULT ParsePath(std::string_view path, LPITEMIDLIST* list) = 0;

    HRESULT BindToObject(LPCITEMIDLIST pidl, IBindCtx* pbc, REFIID riid, void** ppv) override;
    HRESULT BindToStorage(LPCITEMIDLIST pidl, IBindCtx* pbc, REFIID riid, void** ppv) override;
    HRESULT CompareIDs(LPARAM lParam, LPCITEMIDLIST pidl1, LPCITEMIDLIST pidl2) override;
    HRESULT CreateViewObject(HWND hwndOwner, REFIID riid, void** ppv) override;
    HRESULT GetAttributesOf(UINT cidl, LPCITEMIDLIST* apidl, SFGAOF* rgfInOut) override;
    HRESULT GetUIObjectOf(HWND hwndOwner, UINT cidl, LPCITEMIDLIST* apidl, REFIID riid,
                          UINT* rgfReserved, void** ppv) override;
    HRESULT GetDisplayNameOf(LPCITEMIDLIST pidl, SHGDNF uFlags, STRRET* pName) override;
    HRESULT SetNameOf(HWND hwnd, LPCITEMIDLIST pidl, LPCWSTR pszName, SHGDNF uFlags,
                      LPITEMIDLIST* ppidlOut) override;

protected:
    FolderBase() = default;

    // The folder of one item of this folder, or a failure status.
    virtual HRESULT bindItem(ItemBytes item, ComPtr<IShellFolder>& folder) = 0;
    // Negative, zero or positive; nothing when either item is not one of this folder's.
    virtual std::optional<int> compareItems(ItemBytes a, ItemBytes b) = 0;
    // The attributes among those asked for; nothing for an item that is not one of this folder's.
    virtual std::optional<SFGAOF> attributesOfItem(ItemBytes item, SFGAOF asked) = 0;
    // The name of one item; an STRRET_OFFSET answer counts from the item's first byte.
    virtual HRESULT displayNameOfItem(ItemBytes item, SHGDNF flags, STRRET* name) = 0;

private:
    // The folder reached by binding the first `levels` items of the list.
    HRESULT bindLevels(LPCITEMIDLIST list, std::size_t levels, ComPtr<IShellFolder>& folder);
};

// A new folder with one reference, owned by the result.
template <class T, class... Args> ComPtr<IShellFolder> NewFolder(Args&&... args) {
    return ComPtr<IShellFolder>::adopt(new T(std::forward<Args>(args)...));
}

// Cuts a name to at most maxBytes without splitting a UTF-8 sequence.
std::string_view CutAtCharacter(std::string_view name, std::size_t maxBytes);

// Puts a text into the record's own bytes (STRRET_CSTR), cut to the 259 bytes that fit there.
void SetStrRetText(STRRET* name, std::string_view text);
// Puts a text whole into the record: in its own bytes when it fits, else as a wide text from the
// namespace's allocator (STRRET_WSTR), which the caller frees.
HRESULT SetStrRetWhole(STRRET* name, std::string_view text);

// What a display-name request asks for. Of a file-system item: the Windows path that the desktop
// parses (SHGDN_FORPARSING or SHGDN_FORADDRESSBAR from above), or the name that its own folder
// parses (SHGDN_INFOLDER | SHGDN_FORPARSING); else, as for SHGDN_FOREDITING, the name itself. Of
// an item without a path: its parse name for SHGDN_FORPARSING, else the name people read, in an
// address bar too.
bool AsksForFullPath(SHGDNF flags);
bool AsksForParsingNameInFolder(SHGDNF flags);
bool AsksForParseName(SHGDNF flags);

} // namespace shell
