/*
 * Holds the virtual desktop items in one constant table, handed out whole or searched by kind
 * byte; rows live as long as the process, so callers may keep pointers to them.
 */
#include "VirtualRootItems.h"

#include "ComputerFolder.h"
#include "ItemKinds.h"

namespace shell {

namespace {

HRESULT createComputerFolder(ComPtr<IShellFolder>& folder) {
    folder = NewFolder<ComputerFolder>();
    return S_OK;
}

constexpr VirtualRootItem table[] = {
    {static_cast<BYTE>(ItemKind::Computer), "Computer", "computer",
     SFGAO_FOLDER | SFGAO_HASSUBFOLDER | SFGAO_FILESYSANCESTOR, createComputerFolder, nullptr},
};

} // namespace

std::span<const VirtualRootItem> VirtualRootItems() {
    return table;
}

const VirtualRootItem* FindVirtualRootItem(BYTE kind) {
    // The first match wins, so each kind may have one row only.
    for (const VirtualRootItem& item : table)
        if (item.kind == kind)
            return &item;
    return nullptr;
}

} // namespace shell
