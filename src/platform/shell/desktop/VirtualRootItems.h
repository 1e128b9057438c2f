// The virtual items at the top of the desktop, before the entries of the desktop directory. Adding
// a row to the table in VirtualRootItems.cpp adds an item to the desktop; no folder changes.
#pragma once

#include "shell/icons/FileIcons.h"
#include "shell/items/ItemIdList.h"
#include "winapi/ComPtr.h"
#include "winapi/ShlObj.h"

#include <optional>
#include <span>
#include <string>

namespace shelltree {

namespace shell {

struct VirtualRootItem {
    BYTE kind;                 // the item's only data byte; Computer, or one of 0x40 to 0x7F
    const char* displayName;   // the English source of its Translated name
    const char* (*iconName)(); // a freedesktop icon name, which may follow the folder's state
    SFGAOF attributes;         // SFGAO_FOLDER decides whether SHCONTF_FOLDERS lists it
    // Whether the desktop lists it now: only what it can stand for. Null: never listed, the item
    // is reached as a special folder only.
    bool (*listed)();
    // The item's folder object, a reference of its own in folder, or a failure status; null for an
    // item that is no folder.
    HRESULT (*createFolder)(ComPtr<IShellFolder>& folder);
    // The host directory behind the item; null, or nothing returned, when it has none.
    std::optional<std::string> (*hostPath)();
};

// In the order the desktop lists them; the unlisted ones come last.
std::span<const VirtualRootItem> VirtualRootItems();
// The row of a kind byte, or null.
const VirtualRootItem* FindVirtualRootItem(BYTE kind);

// The attributes of the item among those asked for; SFGAO_HASSUBFOLDER of an item with a host
// directory is that directory's answer.
SFGAOF VirtualRootAttributes(const VirtualRootItem& root, SFGAOF asked);
// For a list that starts with a virtual folder and ends with one of that folder's own items
// (not a drive or file-system item): the host path, or the icon, that the folder gives the item.
std::optional<std::string> HostPathOfVirtualItem(const VirtualRootItem& root, ItemBytes item);
// For the same: the host directory of the folder the item binds to, where that is a folder of the
// file system, as a trashed folder's is.
std::optional<std::string> BoundHostDirOfVirtualItem(const VirtualRootItem& root, ItemBytes item);
std::optional<IconName> IconOfVirtualItem(LPCITEMIDLIST list, bool open);

// The documents folder of the user while it is a directory, else the home folder while it is one.
std::optional<std::string> DocumentsDirectory();

} // namespace shell

} // namespace shelltree
