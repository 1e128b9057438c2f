#include "ShellTree/ShellTreeWidget.h"

#include "ShellTree/ShellTree.h"

#include "platform/Platform.h"
#include "qt/HostPeer.h"
#include "qt/QtText.h"
#include "winapi/FileApi.h"

#include <QFont>
#include <QResizeEvent>

#include <string>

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

// A tree made in code has no resource; it is loaded with its defaults as a resource's would be,
// and loading again builds it anew from its root.
class THostedTree final : public TShellTree {
public:
    using TShellTree::TShellTree;
    void Load() { Loaded(); }
};

// The widget's enumerations are the control's, value for value.
static_assert(ShellTreeWidget::PIDL_DESKTOP == static_cast<int>(PIDL_DESKTOP));
static_assert(ShellTreeWidget::PIDL_TEMPLATES == static_cast<int>(PIDL_TEMPLATES));
static_assert(ShellTreeWidget::PIDL_TEMPLATES + 1 == TPidlsCount);
static_assert(ShellTreeWidget::TF_FOLDERS == TVisOptions{TF_FOLDERS}.ToBits());
static_assert(ShellTreeWidget::TF_NONFOLDERS == TVisOptions{TF_NONFOLDERS}.ToBits());
static_assert(ShellTreeWidget::TF_HIDDEN == TVisOptions{TF_HIDDEN}.ToBits());

// A Qt program need not know the platform: a widget brings the real one, and a namespace or peer
// factory installed before it (a test's fake) stays.
std::unique_ptr<TWinControl> MakeHost(QWidget& widget) {
    InstallPlatform();
    return std::make_unique<THostControl>(widget);
}

} // namespace

class ShellTreeWidget::Private {
public:
    explicit Private(QWidget& widget) : host(MakeHost(widget)), tree(new THostedTree(host.get())) {}

    std::unique_ptr<TWinControl> host; // the tree's owner and parent; its window is our child
    THostedTree* tree;                 // owned by host
    QTreeView* view = nullptr;         // the tree's window, which lives as long as the tree
    // While a setting may rebuild the tree, the selections on the way are not told, only noted.
    bool rebuilding = false;
    bool selected = false;
};

ShellTreeWidget::ShellTreeWidget(QWidget* parent)
    : QWidget(parent), d(std::make_unique<Private>(*this)) {
    d->tree->SetAlign(alClient);
    d->tree->SetParent(d->host.get());
    d->host->Handle();
    // A control without a parent keeps its window hidden until shown on purpose; this one is
    // shown with the widget.
    d->host->Peer()->SetVisible(true);
    d->host->SetBounds(0, 0, width(), height());
    d->view = findChild<QTreeView*>();
    // The view takes the widget's font, as any child does; the component's own font is for
    // forms, which keep the one their resources give.
    d->view->setFont(QFont());
    d->tree->SetAutoRefresh(true); // a Qt program's tree follows the disk, as Qt's own views do
    d->tree->Load();
    d->tree->SetOnChange([this](TObject*, TTreeNode*) {
        if (d->rebuilding)
            d->selected = true;
        else
            Q_EMIT directoryChanged(directory());
    });
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setFocusProxy(d->view); // focusing the widget focuses the tree
}

ShellTreeWidget::~ShellTreeWidget() = default;

bool ShellTreeWidget::rootUsePidl() const {
    return d->tree->RootUsePIDL();
}

ShellTreeWidget::Pidls ShellTreeWidget::rootPidl() const {
    return static_cast<Pidls>(d->tree->RootPIDL());
}

QString ShellTreeWidget::rootDir() const {
    return ToQString(d->tree->RootDir());
}

ShellTreeWidget::VisOptions ShellTreeWidget::options() const {
    return VisOptions::fromInt(d->tree->Options().ToBits());
}

QString ShellTreeWidget::directory() const {
    return ToQString(d->tree->GetDirectory());
}

template <class Change> void ShellTreeWidget::rebuildKeepingDirectory(Change change) {
    const QString before = directory();
    d->rebuilding = true;
    d->selected = false;
    change();
    // A rebuild selects the new root; a setting that only was stored selects nothing.
    if (d->selected && !before.isEmpty() && d->tree->Items()->GetFirstNode())
        d->tree->SetDirectory(FromQString(before));
    d->rebuilding = false;
    const QString after = directory();
    if (after != before)
        Q_EMIT directoryChanged(after);
}

void ShellTreeWidget::setRootUsePidl(bool value) {
    if (value == rootUsePidl())
        return;
    rebuildKeepingDirectory([&] { d->tree->SetRootUsePIDL(value); });
    Q_EMIT rootUsePidlChanged(value);
}

void ShellTreeWidget::setRootPidl(Pidls value) {
    if (value == rootPidl() || value < PIDL_DESKTOP || value > PIDL_TEMPLATES)
        return;
    rebuildKeepingDirectory([&] { d->tree->SetRootPIDL(static_cast<TPidls>(value)); });
    Q_EMIT rootPidlChanged(value);
}

void ShellTreeWidget::setRootDir(const QString& value) {
    const QString before = rootDir();
    rebuildKeepingDirectory([&] { d->tree->SetRootDir(FromQString(value)); });
    if (rootDir() != before)
        Q_EMIT rootDirChanged(rootDir());
}

void ShellTreeWidget::setOptions(VisOptions value) {
    const auto options = TVisOptions::FromBits(static_cast<TVisOptions::Storage>(
        value.toInt() & (TF_FOLDERS | TF_NONFOLDERS | TF_HIDDEN)));
    if (options == d->tree->Options())
        return;
    rebuildKeepingDirectory([&] { d->tree->SetOptions(options); });
    Q_EMIT optionsChanged(this->options());
}

void ShellTreeWidget::setDirectory(const QString& value) {
    d->tree->SetDirectory(FromQString(value));
}

void ShellTreeWidget::refresh() {
    d->tree->Refresh();
}

QString ShellTreeWidget::hostPath(const QString& path) {
    InstallPlatform();
    const std::string text = FromQString(path);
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
    return ToQString(host);
}

QTreeView* ShellTreeWidget::view() const {
    return d->view;
}

QItemSelectionModel* ShellTreeWidget::selectionModel() const {
    return d->view->selectionModel();
}

QSize ShellTreeWidget::sizeHint() const {
    return d->view->sizeHint();
}

QSize ShellTreeWidget::minimumSizeHint() const {
    return d->view->minimumSizeHint();
}

void ShellTreeWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    d->host->SetBounds(0, 0, event->size().width(), event->size().height());
}

} // namespace shelltree
