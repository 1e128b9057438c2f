#include "vcl/WindowSystem.h"

#include <QApplication>
#include <QCursor>

namespace {

// The application object Qt needs before any window; argv outlives it, as Qt asks.
struct TQtWindowSystem final : TWindowSystem {
    int FArgc = 1;
    char FName[10] = "shelltree";
    char* FArgv[2] = {FName, nullptr};
    QApplication FApp{FArgc, FArgv};
};

} // namespace

bool WindowSystemStarted() {
    return QCoreApplication::instance() != nullptr;
}

std::unique_ptr<TWindowSystem> StartWindowSystem() {
    return std::make_unique<TQtWindowSystem>();
}

void RunMessageLoop() {
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::exec();
}

void QuitMessageLoop() {
    QCoreApplication::exit(0);
}

void SystemBeep() {
    if (WindowSystemStarted())
        QApplication::beep();
}

void ShowCursorOverAllWindows(TCursor cursor) {
    if (!WindowSystemStarted())
        return;
    // Only the cursor set here is taken back: a program's own override stays on its stack.
    static bool shown = false;
    if (shown)
        QGuiApplication::restoreOverrideCursor();
    shown = cursor != crDefault;
    if (shown)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The caller is about to keep the thread busy: the window system must see the change now.
    QGuiApplication::sync();
}
