/*
 * Keeps the application's one screen object and passes each cursor change on to the windows.
 */
#include "vcl/Screen.h"

#include "vcl/WindowSystem.h"

namespace shelltree {

namespace {
TScreen theScreen;
} // namespace

TScreen* Screen = &theScreen;

void TScreen::SetCursor(TCursor value) {
    if (value == FCursor)
        return;
    FCursor = value;
    ShowCursorOverAllWindows(value);
}

} // namespace shelltree
