// The virtual items at the top of the desktop, before the entries of the desktop directory. Adding
// a row to the table in VirtualRootItems.cpp adds an item to the desktop; no folder changes.
#pragma once

#include "ComPtr.h"
#include "ShlObj.h"

#include <optional>
#include <span>
#include <string>

namespace shell {

struct VirtualRootItem {
    BYTE kind;               // the item's only data byte; Computer, or one of 0x40 to 0x7F
    const char* displayName; // in the ANSI code page
    const char* iconName;    // a freedesktop icon name
    SFGAOF attributes;       // SFGAO_FOLDER decides whether SHCONTF_FOLDERS lists it
    // The item's folder object, or a failure status; null for an item that is no folder.
    HRESULT (*createFolder)(ComPtr<IShellFolder>& folder);
    // The host directory behind the item; null, or nothing returned, when it has none.
    std::optional<std::string> (*hostPath)();
};

// In the order the desktop lists them.
std::span<const VirtualRootItem> VirtualRootItems();
// The row of a kind byte, or null.
const VirtualRootItem* FindVirtualRootItem(BYTE kind);

} // namespace shell
