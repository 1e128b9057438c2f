// The window system under the application: started by the application, or by the program before
// it. Each call goes to the installed peer factory (vcl/PeerFactory.h); with none, the window
// system is never started and the calls do nothing.
#pragma once

#include "vcl/Screen.h"

#include <memory>

namespace shelltree {

// Holds the window system up while it lives.
class TWindowSystem {
public:
    virtual ~TWindowSystem() = default;
};

// Whether anybody started the window system.
bool WindowSystemStarted();
// nullptr without a factory.
std::unique_ptr<TWindowSystem> StartWindowSystem();
// Handles messages until QuitMessageLoop; closing the last window does not end it.
void RunMessageLoop();
void QuitMessageLoop();
// The system's alert sound; nothing without a window system.
void SystemBeep();
// Shows the cursor over every window at once (crDefault: each window's own); nothing without a
// window system.
void ShowCursorOverAllWindows(TCursor cursor);

} // namespace shelltree
