/*
 * Splits work on a list of several items into steps on single items, which the derived folder
 * answers through its protected hooks. Binding and comparing take off the first item and pass the
 * rest to the folder it opens; attributes and names instead bind all items but the last and ask
 * the folder reached there. Parsing and listing first call UserFoldersMayHaveChanged, then leave
 * the work to ParsePath or ListItems.
 */
#include "shell/folder/FolderBase.h"

#include "shell/icons/UserFolderIcons.h"
#include "shell/items/ItemEnumerator.h"
#include "winapi/TextConv.h"

namespace shelltree {

namespace shell {

namespace {

// CompareIDs callers read the low 16 bits of a success status as a signed short, so "less" is
// 0xFFFF (-1 there); a plain -1 would be a failure status.
HRESULT fromOrder(int order) {
    return order < 0 ? 0xFFFF : order > 0 ? 1 : 0;
}

// The order found where a list ends or the items differ, given only when what remains of both lists
// is well formed; the items before were walked by the levels that compared them.
HRESULT orderOfWellFormed(LPCITEMIDLIST rest1, LPCITEMIDLIST rest2, int order) {
    if (!IsWellFormedList(rest1) || !IsWellFormedList(rest2))
        return E_INVALIDARG;
    return fromOrder(order);
}

} // namespace

HRESULT FolderBase::QueryInterface(REFIID riid, void** ppv) {
    if (ppv && riid == IID_IFolderViewHints) {
        AddRef();
        *ppv = static_cast<IFolderViewHints*>(this);
        return S_OK;
    }
    return ComObject::QueryInterface(riid, ppv);
}

HRESULT FolderBase::GetSortPrefix(LPCITEMIDLIST, ItemSortPrefix*) {
    return S_FALSE;
}

HRESULT FolderBase::IsSubfolderAnswerAtHand(LPCITEMIDLIST) {
    return S_OK;
}

HRESULT FolderBase::ParseDisplayName(HWND, IBindCtx*, LPWSTR pszDisplayName, ULONG* pchEaten,
                                     LPITEMIDLIST* ppidl, ULONG* pdwAttributes) {
    if (!ppidl)
        return E_POINTER;
    *ppidl = nullptr;
    if (!pszDisplayName)
        return E_INVALIDARG;
    UserFoldersMayHaveChanged();
    const std::u16string_view wide(pszDisplayName);
    const std::optional<std::string> path = WideToAnsi(wide);
    if (!path)
        return HRESULT_FROM_WIN32(ERROR_INVALID_NAME);
    if (const HRESULT hr = ParsePath(*path, ppidl); FAILED(hr))
        return hr;
    // ParsePath took the whole name, so all of it counts as eaten, in UTF-16 units and not in the
    // converted bytes.
    if (pchEaten)
        *pchEaten = static_cast<ULONG>(wide.size());
    // Attributes are an extra on top of the parse: when they cannot be had they are cleared, and
    // the call still succeeds because the list is already the caller's.
    if (pdwAttributes && *pdwAttributes) {
        LPCITEMIDLIST parsed = *ppidl;
        if (FAILED(GetAttributesOf(1, &parsed, pdwAttributes)))
            *pdwAttributes = 0;
    }
    return S_OK;
}

HRESULT FolderBase::EnumObjects(HWND, SHCONTF grfFlags, IEnumIDList** ppenum) {
    if (!ppenum)
        return E_POINTER;
    *ppenum = nullptr;
    UserFoldersMayHaveChanged();
    std::string items;
    // On failure the items gathered so far go with the local string, and the caller keeps the null
    // set above.
    if (const HRESULT hr = ListItems(grfFlags, items); FAILED(hr))
        return hr;
    *ppenum = new ItemEnumerator(std::move(items));
    return S_OK;
}

HRESULT FolderBase::BindToObject(LPCITEMIDLIST pidl, IBindCtx*, REFIID riid, void** ppv) {
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    if (IsEmptyList(pidl))
        return E_INVALIDARG;
    // A broken count that ends the list here fails; deeper levels check their own items, so a
    // deep list is walked once.
    const LPCITEMIDLIST rest = RestOfList(pidl);
    if (IsEmptyList(rest) && !IsWellFormedList(rest))
        return E_INVALIDARG;
    ComPtr<IShellFolder> folder;
    if (const HRESULT hr = bindItem(FirstItem(pidl), folder); FAILED(hr))
        return hr;
    // For a list A B C this folder opens A and passes B C on; riid matters only to the folder of
    // the last item.
    if (!IsEmptyList(rest))
        return folder->BindToObject(rest, nullptr, riid, ppv);
    return folder->QueryInterface(riid, ppv);
}

HRESULT FolderBase::BindToStorage(LPCITEMIDLIST, IBindCtx*, REFIID, void** ppv) {
    if (ppv)
        *ppv = nullptr;
    return E_NOTIMPL;
}

HRESULT FolderBase::CompareIDs(LPARAM lParam, LPCITEMIDLIST pidl1, LPCITEMIDLIST pidl2) {
    const bool end1 = IsEmptyList(pidl1);
    const bool end2 = IsEmptyList(pidl2);
    // With only the first list at its end this is 0 - 1 = -1, so it sorts first; with both at
    // their end it is 0.
    if (end1 || end2)
        return orderOfWellFormed(pidl1, pidl2, int(end2) - int(end1)); // a parent goes first
    const ItemBytes first1 = FirstItem(pidl1);
    const std::optional<int> order = compareItems(first1, FirstItem(pidl2));
    if (!order)
        return E_INVALIDARG;
    const LPCITEMIDLIST rest1 = RestOfList(pidl1);
    const LPCITEMIDLIST rest2 = RestOfList(pidl2);
    const bool restEnd1 = IsEmptyList(rest1);
    const bool restEnd2 = IsEmptyList(rest2);
    // The child is opened only when the first items are equal and both lists go on. A against A B
    // is settled here: 0 - 1 = -1.
    if (*order != 0 || restEnd1 || restEnd2)
        return orderOfWellFormed(rest1, rest2,
                                 *order != 0 ? *order : int(restEnd2) - int(restEnd1));
    // The first items compared equal, so the folder of either one can compare both rests.
    ComPtr<IShellFolder> child;
    if (const HRESULT hr = bindItem(first1, child); FAILED(hr))
        return hr;
    return child->CompareIDs(lParam, rest1, rest2);
}

HRESULT FolderBase::CreateViewObject(HWND, REFIID, void** ppv) {
    if (ppv)
        *ppv = nullptr;
    return E_NOTIMPL;
}

HRESULT FolderBase::GetAttributesOf(UINT cidl, LPCITEMIDLIST* apidl, SFGAOF* rgfInOut) {
    if (!rgfInOut || (cidl > 0 && !apidl))
        return E_INVALIDARG;
    // Bits are only ever taken away: asked 7, a first item with 5 and a second with 6 leave 4. The
    // caller's value is written after the last item, so a failure leaves it as it was, and no
    // items give back what was asked.
    SFGAOF common = *rgfInOut;
    for (UINT i = 0; i < cidl; ++i) {
        const std::size_t levels = ItemCount(apidl[i]);
        if (levels == 0 || !IsWellFormedList(apidl[i]))
            return E_INVALIDARG;
        if (levels == 1) {
            const std::optional<SFGAOF> attributes = attributesOfItem(FirstItem(apidl[i]), common);
            if (!attributes)
                return E_INVALIDARG;
            common &= *attributes;
            continue;
        }
        // For A B C the folder of A B is asked about C alone.
        const std::string_view parentItems = FirstItems(apidl[i], levels - 1);
        ComPtr<IShellFolder> parent;
        if (const HRESULT hr = bindItems(parentItems, parent); FAILED(hr))
            return hr;
        LPCITEMIDLIST last = ListAfter(parentItems);
        SFGAOF attributes = common;
        if (const HRESULT hr = parent->GetAttributesOf(1, &last, &attributes); FAILED(hr))
            return hr;
        common &= attributes;
    }
    *rgfInOut = common;
    return S_OK;
}

HRESULT FolderBase::GetUIObjectOf(HWND, UINT, LPCITEMIDLIST*, REFIID, UINT*, void** ppv) {
    if (ppv)
        *ppv = nullptr;
    return E_NOTIMPL;
}

HRESULT FolderBase::GetDisplayNameOf(LPCITEMIDLIST pidl, SHGDNF uFlags, STRRET* pName) {
    if (!pName)
        return E_POINTER;
    const std::size_t levels = ItemCount(pidl);
    if (levels == 0 || !IsWellFormedList(pidl))
        return E_INVALIDARG;
    if (levels == 1)
        return displayNameOfItem(FirstItem(pidl), uFlags, pName);
    const std::string_view parentItems = FirstItems(pidl, levels - 1);
    ComPtr<IShellFolder> parent;
    if (const HRESULT hr = bindItems(parentItems, parent); FAILED(hr))
        return hr;
    // A local record, so that a failure below leaves the caller's untouched.
    STRRET name;
    if (const HRESULT hr = parent->GetDisplayNameOf(ListAfter(parentItems), uFlags, &name);
        FAILED(hr))
        return hr;
    // The parent counted from the start of the last item, but the caller counts from the start of
    // pidl: after 40 bytes of parent items, offset 6 becomes 46.
    if (name.uType == STRRET_OFFSET)
        name.uOffset += static_cast<UINT>(parentItems.size());
    *pName = name;
    return S_OK;
}

HRESULT FolderBase::SetNameOf(HWND, LPCITEMIDLIST, LPCWSTR, SHGDNF, LPITEMIDLIST* ppidlOut) {
    if (ppidlOut)
        *ppidlOut = nullptr;
    return E_NOTIMPL;
}

HRESULT FolderBase::bindItems(std::string_view items, ComPtr<IShellFolder>& folder) {
    // The run is followed directly by the next item, so it needs a copy that ends where the run
    // does; the copy lives until the bind returns.
    return BindToObject(ListCopy(items).get(), nullptr, IID_IShellFolder, folder.putVoid());
}

} // namespace shell

} // namespace shelltree
