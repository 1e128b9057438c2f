// What every folder of the namespace shares: reference counting, the slots it does not offer, the
// opening of every listing and parse, and the walk of multi-item lists level by level, so that a
// folder only answers for its own items. A folder object keeps what it learns without locks: one
// thread at a time may use it.
#pragma once

#include "shell/items/ItemIdList.h"
#include "winapi/ComObject.h"
#include "winapi/FolderViewHints.h"
#include "winapi/ShlObj.h"

#include <optional>
#include <string>
#include <string_view>

namespace shelltree {

namespace shell {

class FolderBase : public ComObject<IFolderViewHints, IID_IShellFolder> {
public:
    // As IShellFolder and as IFolderViewHints.
    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    // No prefixes, and every subfolder answer at hand, unless a folder knows better.
    HRESULT GetSortPrefix(LPCITEMIDLIST pidl, ItemSortPrefix* prefix) override;
    HRESULT IsSubfolderAnswerAtHand(LPCITEMIDLIST pidl) override;

    // These two begin anew what a listing or a parse looks up at most once (the user folders) and
    // check their arguments; the folder answers the rest through ParsePath and ListItems.
    // The name, converted to the ANSI code page, to ParsePath.
    HRESULT ParseDisplayName(HWND hwnd, IBindCtx* pbc, LPWSTR pszDisplayName, ULONG* pchEaten,
                             LPITEMIDLIST* ppidl, ULONG* pdwAttributes) final;
    // Hands over an enumerator of the items ListItems gives, or its failure status and no
    // enumerator.
    HRESULT EnumObjects(HWND hwnd, SHCONTF grfFlags, IEnumIDList** ppenum) final;

    // A display name in the ANSI code page to a new list relative to this folder, which the caller
    // owns; *list is null on failure.
    virtual HRESULT ParsePath(std::string_view path, LPITEMIDLIST* list) = 0;
    // Appends the items that a listing with these flags shows to a run of items; on failure what
    // was appended is no listing.
    virtual HRESULT ListItems(SHCONTF flags, std::string& items) = 0;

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

    // What tells, without listing the folder, that a listing may show something else; change
    // notification follows these. The host directory whose entries are (some of) the folder's
    // items, each the item of a file-system folder over it; none by default.
    virtual std::optional<std::string> listedDirectory() { return std::nullopt; }
    // A text that changes whenever the rest of what a listing shows may have: the stamps of the
    // files the items are read from, the mount table's generation. Empty (the default) when
    // nothing but the listed directory tells.
    virtual std::string listingStamp() { return {}; }

protected:
    FolderBase() = default;

    // The folder of one item of this folder, a reference of its own in folder; or a failure status.
    virtual HRESULT bindItem(ItemBytes item, ComPtr<IShellFolder>& folder) = 0;
    // Negative, zero or positive; nothing when either item is not one of this folder's.
    virtual std::optional<int> compareItems(ItemBytes a, ItemBytes b) = 0;
    // The attributes among those asked for; nothing for an item that is not one of this folder's.
    virtual std::optional<SFGAOF> attributesOfItem(ItemBytes item, SFGAOF asked) = 0;
    // The name of one item; an STRRET_OFFSET answer counts from the item's first byte.
    virtual HRESULT displayNameOfItem(ItemBytes item, SHGDNF flags, STRRET* name) = 0;

private:
    // The folder reached by binding a run of this folder's items, level by level.
    HRESULT bindItems(std::string_view items, ComPtr<IShellFolder>& folder);
};

} // namespace shell

} // namespace shelltree
