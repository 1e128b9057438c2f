#include "winapi/Window.h"

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return hwnd ? hwnd->WindowProc(msg, wParam, lParam) : 0;
}
