/*
 * Looks the installed peer factory up afresh for each call and passes the call on, keeping no
 * pointer here, so a newly installed factory takes effect with the next call.
 */
#include "vcl/WindowSystem.h"

#include "vcl/PeerFactory.h"

namespace shelltree {

bool WindowSystemStarted() {
    TPeerFactory* factory = InstalledPeerFactory();
    // Short-circuits on a null factory, so none installed reads as not started.
    return factory && factory->WindowSystemStarted();
}

std::unique_ptr<TWindowSystem> StartWindowSystem() {
    TPeerFactory* factory = InstalledPeerFactory();
    return factory ? factory->StartWindowSystem() : nullptr;
}

void RunMessageLoop() {
    if (TPeerFactory* factory = InstalledPeerFactory())
        factory->RunMessageLoop();
}

void QuitMessageLoop() {
    if (TPeerFactory* factory = InstalledPeerFactory())
        factory->QuitMessageLoop();
}

void SystemBeep() {
    if (TPeerFactory* factory = InstalledPeerFactory())
        factory->SystemBeep();
}

void ShowCursorOverAllWindows(TCursor cursor) {
    if (TPeerFactory* factory = InstalledPeerFactory())
        factory->ShowCursorOverAllWindows(cursor);
}

} // namespace shelltree
