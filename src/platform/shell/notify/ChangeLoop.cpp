/*
 * Drives the notifier from Qt's event loop. A readable watch descriptor and a repeating timer both
 * collect changes, and each then schedules a single-shot timer that delivers what is queued.
 * Registering creates the timers on first use and must happen on the application's thread.
 */
#include "shell/notify/ChangeLoop.h"

#include <QCoreApplication>
#include <QThread>

namespace shelltree {

namespace shell {

// Fails without an application or on another thread, since the timers and the socket notifier need
// that thread's event loop. The application owns the timers as their parent.
bool ChangeLoop::attach() {
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread())
        return false;
    if (!stampChecks_) {
        stampChecks_ = new QTimer(application);
        stampChecks_->setInterval(stampCheckMs);
        QObject::connect(stampChecks_, &QTimer::timeout, [this] { checkStamps(); });
        delivery_ = new QTimer(application);
        delivery_->setSingleShot(true);
        delivery_->setInterval(deliveryDelayMs);
        QObject::connect(delivery_, &QTimer::timeout, [this] {
            notifier_.Deliver();
            // A single-shot timer is already inactive when it fires, so it can be started again
            // here.
            scheduleDelivery(); // what the handling of a message queued
        });
    }
    return true;
}

ULONG ChangeLoop::Register(HWND window, LONG events, UINT message,
                           std::span<const SHChangeNotifyEntry> entries) {
    if (!attach())
        return 0;
    const ULONG id = notifier_.Register(window, events, message, entries);
    // Asked after each registration until there is a descriptor to watch; one notifier then serves
    // all later registrations.
    if (!watchEvents_ && notifier_.WatchDescriptor() >= 0) {
        watchEvents_ = new QSocketNotifier(notifier_.WatchDescriptor(), QSocketNotifier::Read,
                                           QCoreApplication::instance());
        QObject::connect(watchEvents_, &QSocketNotifier::activated, [this] { readWatchEvents(); });
    }
    if (notifier_.HasRegistrations() && !stampChecks_->isActive())
        stampChecks_->start();
    return id;
}

bool ChangeLoop::Deregister(ULONG id) {
    const bool ended = notifier_.Deregister(id);
    // The timer is null if no registration ever got past attach.
    if (!notifier_.HasRegistrations() && stampChecks_)
        stampChecks_->stop();
    return ended;
}

void ChangeLoop::readWatchEvents() {
    notifier_.ReadWatchEvents();
    scheduleDelivery();
}

void ChangeLoop::checkStamps() {
    notifier_.CheckStamps();
    scheduleDelivery();
}

void ChangeLoop::scheduleDelivery() {
    // Started by the first change and not again by the next: a steady stream of changes is still
    // delivered every moment.
    if (delivery_ && !delivery_->isActive() && notifier_.HasQueuedChanges())
        delivery_->start();
}

ChangeLoop& ProcessChangeLoop() {
    static ChangeLoop* loop = new ChangeLoop; // lives to the end of the process
    // The connected lambdas hold this, so the loop must outlive the timers that call them.
    return *loop;
}

} // namespace shell

} // namespace shelltree
