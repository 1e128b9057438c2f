#include "qt/PeerFactory.h"

#include "qt/StandardPeers.h"
#include "qt/TreeViewWindow.h"

#include "vcl/WindowSystem.h"

#include <QApplication>
#include <QCursor>

#include <type_traits>

namespace shelltree {

namespace {

// Qt's start looks for the runtime directory and, where XDG_RUNTIME_DIR is not set, tells stderr
// that it takes one of its own. The namespace reads the variable itself and, unset, has no runtime
// directory; the note is nothing a user of the program can act on. While this lives, only that
// note is held back; every other message goes where it went before.
class TQuietRuntimeDirNote {
public:
    TQuietRuntimeDirNote() : FPrevious(qInstallMessageHandler(&Pass)) { Previous = FPrevious; }
    ~TQuietRuntimeDirNote() { qInstallMessageHandler(FPrevious); }
    TQuietRuntimeDirNote(const TQuietRuntimeDirNote&) = delete;
    TQuietRuntimeDirNote& operator=(const TQuietRuntimeDirNote&) = delete;

private:
    static void Pass(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (!message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
            Previous(type, context, message);
    }

    static inline QtMessageHandler Previous = nullptr; // of the one instance at a time
    QtMessageHandler FPrevious;
};

// The application object Qt needs before any window; argv outlives it, as Qt asks.
struct TQtWindowSystem final : TWindowSystem {
    int FArgc = 1;
    char FName[10] = "shelltree";
    char* FArgv[2] = {FName, nullptr};
    QApplication FApp{FArgc, FArgv};
};

class TQtPeerFactory final : public TPeerFactory {
public:
    std::unique_ptr<TFormPeer> CreateFormPeer(int frameWidth, int frameHeight) override {
        return std::make_unique<TFormWindow>(frameWidth, frameHeight);
    }
    std::unique_ptr<TPanelPeer> CreatePanelPeer(TWidgetPeer* parent) override {
        return std::make_unique<TPanelWindow>(WidgetOf(parent));
    }
    std::unique_ptr<TLabelPeer> CreateLabelPeer(TWidgetPeer* parent) override {
        return std::make_unique<TLabelWindow>(WidgetOf(parent));
    }
    std::unique_ptr<TEditPeer> CreateEditPeer(TWidgetPeer* parent) override {
        return std::make_unique<TEditWindow>(WidgetOf(parent));
    }
    std::unique_ptr<TGroupBoxPeer> CreateGroupBoxPeer(TWidgetPeer* parent) override {
        return std::make_unique<TGroupBoxWindow>(WidgetOf(parent));
    }
    std::unique_ptr<TCheckBoxPeer> CreateCheckBoxPeer(TWidgetPeer* parent) override {
        return std::make_unique<TCheckBoxWindow>(WidgetOf(parent));
    }
    std::unique_ptr<TButtonPeer> CreateButtonPeer(TWidgetPeer* parent) override {
        return std::make_unique<TButtonWindow>(WidgetOf(parent));
    }
    std::unique_ptr<TRadioGroupPeer> CreateRadioGroupPeer(TWidgetPeer* parent) override {
        return std::make_unique<TRadioGroupWindow>(WidgetOf(parent));
    }
    std::unique_ptr<TTreeViewPeer> CreateTreeViewPeer(TCustomTreeView& tree,
                                                      TWidgetPeer* parent) override {
        return std::make_unique<TTreeViewWindow>(tree, WidgetOf(parent));
    }
    void SetTabOrder(TWidgetPeer& first, TWidgetPeer& second) override {
        QWidget::setTabOrder(WidgetOf(&first), WidgetOf(&second));
    }

    bool WindowSystemStarted() override { return QCoreApplication::instance() != nullptr; }
    std::unique_ptr<TWindowSystem> StartWindowSystem() override {
        const TQuietRuntimeDirNote quiet; // while the application object is made
        return std::make_unique<TQtWindowSystem>();
    }
    void RunMessageLoop() override {
        QApplication::setQuitOnLastWindowClosed(false);
        QApplication::exec();
    }
    void QuitMessageLoop() override { QCoreApplication::exit(0); }
    void SystemBeep() override {
        if (WindowSystemStarted())
            QApplication::beep();
    }
    void ShowCursorOverAllWindows(TCursor cursor) override {
        if (!WindowSystemStarted())
            return;
        // Only the cursor set here is taken back: a program's own override stays on its stack.
        if (FCursorShown)
            QGuiApplication::restoreOverrideCursor();
        FCursorShown = cursor != crDefault;
        if (FCursorShown)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        // The caller is about to keep the thread busy: the window system must see the change now.
        QGuiApplication::sync();
    }

private:
    bool FCursorShown = false;
};

// Nothing to destroy, so it is still there for windows that go at exit.
static_assert(std::is_trivially_destructible_v<TQtPeerFactory>);

} // namespace

TPeerFactory& QtPeerFactory() {
    static TQtPeerFactory factory;
    return factory;
}

} // namespace shelltree
