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

// Delivers the message to the window synchronously; 0 for no window.
SHELLTREE_EXPORT LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

} // namespace shelltree

#include "ShellTree/RestoreMacros.h"
