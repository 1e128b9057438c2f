// Window handles and messages. A window is an object that handles its own messages; the component
// library makes them, the shell only passes them through as owners.
#pragma once

#include "ShellTree/SuspendMacros.h"

#include "ShellTree/Export.h"
#include "ShellTree/winapi/WinTypes.h"

namespace shelltree {

struct SHELLTREE_EXPORT HWND__ {
    virtual LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) = 0;

protected:
    ~HWND__() = default; // owned by the control that made it
};
using HWND = HWND__*;

// A key went down while the window had the focus: WPARAM its virtual-key code.
inline constexpr UINT WM_KEYDOWN = 0x0100;
// The first message number a window class may give a meaning of its own.
inline constexpr UINT WM_USER = 0x0400;
// Virtual-key codes: the function keys F1 to F24 follow each other from VK_F1.
inline constexpr WPARAM VK_F1 = 0x70;
inline constexpr WPARAM VK_F5 = 0x74;

// Delivers the message to the window synchronously; 0 for no window.
SHELLTREE_EXPORT LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

} // namespace shelltree

#include "ShellTree/RestoreMacros.h"
