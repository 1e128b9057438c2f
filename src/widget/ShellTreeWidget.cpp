#include "ShellTree/ShellTreeWidget.h"

#include "ShellTree/ShellTree.h"

#include "platform/Platform.h"
#include "qt/HostPeer.h"
#include "winapi/FileApi.h"

#include <QAbstractItemView>
#include <QResizeEvent>

namespace shelltree {

namespace {

// The tree's owner and parent, without a form: its window is a child of the widget.
class THostControl final : public TWinControl {
public:
    explicit THostControl(QWidget& widget) : TWinControl(nullptr), FWidget(widget) {}

protected:
    std::unique_ptr<TWidgetPeer> CreatePeer(TPeerFactory&, TWidgetPeer*) override {
        return CreateHostPeer(FWidget);
    }

private:
    QWidget& FWidget;
};

// A tree made in code has no resource; it is loaded with its defaults as a resource's would be.
class THostedTree final : public TShellTree {
public:
    using TShellTree::TShellTree;
    void LoadDefaults() { Loaded(); }
};

// A Qt program need not know the platform: a widget brings the real one, and a namespace or peer
// factory installed before it (a test's fake) stays.
std::unique_ptr<TWinControl> MakeHost(QWidget& widget) {
    InstallPlatform();
    return std::make_unique<THostControl>(widget);
}

} // namespace

ShellTreeWidget::ShellTreeWidget(QWidget* parent) : QWidget(parent), FHost(MakeHost(*this)) {
    auto* tree = new THostedTree(FHost.get());
    FTree = tree;
    tree->SetAlign(alClient);
    tree->SetParent(FHost.get());
    FHost->Handle();
    // A control without a parent keeps its window hidden until shown on purpose; this one is
    // shown with the widget.
    FHost->Peer()->SetVisible(true);
    FHost->SetBounds(0, 0, width(), height());
    tree->SetAutoRefresh(true); // a Qt program's tree follows the disk, as Qt's own views do
    tree->LoadDefaults();
    tree->SetOnChange([this](TObject*, TTreeNode*) { Q_EMIT directoryChanged(directory()); });
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setFocusProxy(findChild<QAbstractItemView*>()); // focusing the widget focuses the tree
}

ShellTreeWidget::~ShellTreeWidget() = default;

bool ShellTreeWidget::rootUsePidl() const {
    return FTree->RootUsePIDL();
}

void ShellTreeWidget::setRootUsePidl(bool value) {
    FTree->SetRootUsePIDL(value);
}

TPidls ShellTreeWidget::rootPidl() const {
    return FTree->RootPIDL();
}

void ShellTreeWidget::setRootPidl(TPidls value) {
    FTree->SetRootPIDL(value);
}

QString ShellTreeWidget::rootDir() const {
    return QString::fromStdString(FTree->RootDir());
}

void ShellTreeWidget::setRootDir(const QString& value) {
    FTree->SetRootDir(value.toStdString());
}

TVisOptions ShellTreeWidget::options() const {
    return FTree->Options();
}

void ShellTreeWidget::setOptions(TVisOptions value) {
    FTree->SetOptions(value);
}

QString ShellTreeWidget::directory() const {
    return QString::fromStdString(FTree->GetDirectory());
}

void ShellTreeWidget::setDirectory(const QString& value) {
    FTree->SetDirectory(value.toStdString());
}

void ShellTreeWidget::refresh() {
    FTree->Refresh();
}

QString ShellTreeWidget::hostPath(const QString& path) {
    InstallPlatform();
    const std::string text = path.toStdString();
    if (text.find('\0') != std::string::npos)
        return {}; // a name holds no NUL
    const DWORD size = GetHostPathNameA(text.c_str(), nullptr, 0);
    if (size == 0)
        return {};
    std::string host(size - 1, '\0');
    // The entries may have changed in between: a path that no longer fits is not given.
    const DWORD length = GetHostPathNameA(text.c_str(), host.data(), size);
    if (length == 0 || length >= size)
        return {};
    host.resize(length);
    return QString::fromStdString(host);
}

QSize ShellTreeWidget::sizeHint() const {
    const auto* view = findChild<QAbstractItemView*>();
    return view ? view->sizeHint() : QWidget::sizeHint();
}

void ShellTreeWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FHost->SetBounds(0, 0, event->size().width(), event->size().height());
}

} // namespace shelltree
