// The kind bytes of the desktop's virtual folders (0x40 to 0x7F, as the desktop reserves them) and
// of the items inside them (0x80 up). Every kind is distinct, so an item alone says which folder
// owns its format.
#pragma once

#include "winapi/WinTypes.h"

namespace shelltree {

namespace shell {

enum class VirtualKind : BYTE {
    // Items of the desktop: the kind byte is their only data.
    Documents = 0x40,
    Network = 0x41,
    Trash = 0x42,
    ControlPanel = 0x43,
    Printers = 0x44,
    Favorites = 0x45,
    Recent = 0x46,
    StartMenu = 0x47,

    // Items of those folders: the kind byte, then the bytes that identify the entry.
    NetworkMount = 0x81,  // the mount point
    TrashEntry = 0x82,    // the entry's name in its trash's files/ directory, "/", the trash
    SettingsPanel = 0x83, // the desktop-file ID
    PrintQueue = 0x84,    // the queue name
    Bookmark = 0x85,      // the bookmarked folder's path
    RecentFile = 0x86,    // the file's path
    MenuCategory = 0x87,  // the main category's name
    Application = 0x88,   // the desktop-file ID
};

constexpr BYTE KindByte(VirtualKind kind) {
    return static_cast<BYTE>(kind);
}

} // namespace shell

} // namespace shelltree
