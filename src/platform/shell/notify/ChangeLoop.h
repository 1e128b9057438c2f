// Change notification in the UI thread's Qt event loop: the inotify descriptor behind a socket
// notifier, the stamps checked by a timer, and the changes delivered a moment after the first of
// them came, so that a burst comes in a few messages however many changes it holds.
#pragma once

#include "shell/notify/ChangeNotifier.h"

#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

namespace shelltree {

namespace shell {

class ChangeLoop {
public:
    // How long changes gather before they are delivered, and how often stamps are checked.
    static constexpr int deliveryDelayMs = 100;
    static constexpr int stampCheckMs = 1000;

    ChangeLoop() = default;
    ChangeLoop(const ChangeLoop&) = delete;
    ChangeLoop& operator=(const ChangeLoop&) = delete;

    // As SHChangeNotifyRegister: 0 as well where there is no Qt event loop of this thread to
    // deliver from (no application, or another thread).
    ULONG Register(HWND window, LONG events, UINT message,
                   std::span<const SHChangeNotifyEntry> entries);
    bool Deregister(ULONG id);

    const ChangeNotifier& Notifier() const { return notifier_; }

private:
    // Makes the notifier, the timers and the socket notifier where missing, as children of the
    // application, so that they go with it; false without an application of this thread.
    bool attach();
    void readWatchEvents();
    void checkStamps();
    void scheduleDelivery();

    ChangeNotifier notifier_;
    QPointer<QSocketNotifier> watchEvents_;
    QPointer<QTimer> stampChecks_;
    QPointer<QTimer> delivery_;
};

// The process's change loop, which the real namespace answers from; never destroyed.
ChangeLoop& ProcessChangeLoop();

} // namespace shell

} // namespace shelltree
