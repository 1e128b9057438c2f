// SHGetSpecialFolderLocation: the special folders that exist on this system.
#include "ItemIdList.h"
#include "ItemKinds.h"

#include <string>

HRESULT SHGetSpecialFolderLocation(HWND, int csidl, LPITEMIDLIST* ppidl) {
    if (!ppidl)
        return E_POINTER;
    *ppidl = nullptr;
    std::string items;
    switch (csidl) {
    case CSIDL_DESKTOP:
        break;
    case CSIDL_DRIVES:
        shell::AppendItem(items, std::string(1, static_cast<char>(shell::ItemKind::Computer)));
        break;
    default:
        return E_FAIL;
    }
    *ppidl = shell::NewList(items);
    return *ppidl ? S_OK : E_OUTOFMEMORY;
}
