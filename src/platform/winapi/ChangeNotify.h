// Change notification: a window registers for the changes of some folders and is told of them by
// a message through its WindowProc, on the UI thread, until it deregisters. The entry points ask
// the installed namespace (winapi/Namespace.h).
//
//     const UINT wmChanges = WM_USER + 1;
//     SHChangeNotifyEntry entry{folderPidl, FALSE};
//     const ULONG id = SHChangeNotifyRegister(hwnd, SHCNE_ALLEVENTS, wmChanges, 1, &entry);
//     ...  // WindowProc(wmChanges, events, count) with the changes of the folder
//     SHChangeNotifyDeregister(id);
#pragma once

#include "ShellTree/SuspendMacros.h"

#include "ShellTree/Export.h"
#include "ShellTree/winapi/ShlObj.h"

namespace shelltree {

// What changed: the lEvent of a change, and the kinds a registration asks for.
inline constexpr LONG SHCNE_RENAMEITEM = 0x00000001;   // pidl1 the old list, pidl2 the new one
inline constexpr LONG SHCNE_CREATE = 0x00000002;       // pidl1 a new item that is no folder
inline constexpr LONG SHCNE_DELETE = 0x00000004;       // pidl1 an item that is no folder, gone
inline constexpr LONG SHCNE_MKDIR = 0x00000008;        // pidl1 a new folder
inline constexpr LONG SHCNE_RMDIR = 0x00000010;        // pidl1 a folder gone, with its content
inline constexpr LONG SHCNE_ATTRIBUTES = 0x00000800;   // pidl1 an item whose attributes changed
inline constexpr LONG SHCNE_UPDATEDIR = 0x00001000;    // pidl1 a folder to read again as a whole
inline constexpr LONG SHCNE_RENAMEFOLDER = 0x00020000; // as SHCNE_RENAMEITEM, for a folder
inline constexpr LONG SHCNE_ALLEVENTS = 0x7FFFFFFF;

// One folder a registration follows: its absolute list (lent for the call) and whether the
// changes of the folders below it are reported too.
struct SHELLTREE_EXPORT SHChangeNotifyEntry {
    LPCITEMIDLIST pidl;
    BOOL fRecursive;
};

// One change as a message carries it. The lists are absolute (from the desktop) and lent for the
// message only: pidl1 names the item (or the folder, for SHCNE_UPDATEDIR), pidl2 the item's new
// list for a rename and is null otherwise. A folder that a registration follows and that goes
// itself is reported to it as SHCNE_RMDIR of the folder's own list.
struct SHELLTREE_EXPORT SHChangeNotifyEvent {
    LONG lEvent;
    LPCITEMIDLIST pidl1;
    LPCITEMIDLIST pidl2;
};

// Registers hwnd for the changes of the entries' folders, of the kinds in fEvents. The changes
// come, in the order they happened, as wMsg with WPARAM a const SHChangeNotifyEvent* to the first
// of LPARAM changes; a burst comes in few messages, and where it holds more changes of one folder
// than are worth telling one by one, as SHCNE_UPDATEDIR of that folder. Messages arrive from the
// UI thread's message loop, never inside a call of the shell.
// The registration's id, or 0 when none of its folders can be followed (no window, no entry, a
// list that is no folder, a folder that the namespace does not watch, such as one on a network
// mount, or no room for another watch): the caller then reads such a folder again when it needs
// to be right.
SHELLTREE_EXPORT ULONG SHChangeNotifyRegister(HWND hwnd, LONG fEvents, UINT wMsg, int cEntries,
                                              const SHChangeNotifyEntry* pshcne);
// Ends a registration: no message of it arrives afterwards, not even for changes that happened
// before. FALSE for an id that is not registered.
SHELLTREE_EXPORT BOOL SHChangeNotifyDeregister(ULONG ulID);

} // namespace shelltree

#include "ShellTree/RestoreMacros.h"
