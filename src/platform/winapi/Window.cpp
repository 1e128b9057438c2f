/*
 * Forwards a message by direct virtual call, with no queue between.
 */
#include "winapi/Window.h"

namespace shelltree {

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return hwnd ? hwnd->WindowProc(msg, wParam, lParam) : 0;
}

} // namespace shelltree
