#include "qt/TreeViewWindow.h"

#include "qt/ClassicLook.h"
#include "qt/ExpandAllWalk.h"
#include "qt/TreeModel.h"

#include "vcl/CustomTreeView.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
#include <QTreeView>

#include <algorithm>

namespace shelltree {

namespace {

class TreeView : public QTreeView {
public:
    TreeView(TTreeViewWindow& window, QWidget* parent) : QTreeView(parent), FWindow(window) {
        setHeaderHidden(true);
        setItemsExpandable(false); // expansion is the nodes' business
        setExpandsOnDoubleClick(false);
        setUniformRowHeights(true);
        setSelectionMode(QAbstractItemView::SingleSelection);
        // The one column is as wide as the widest row on screen, and at least as the view: a
        // row wider than the view shows whole, with a scroll bar to reach it.
        header()->setStretchLastSection(false);
        header()->setSectionResizeMode(QHeaderView::ResizeToContents);
        header()->setResizeContentsPrecision(0);
        setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    }

    void ScheduleLayout() { scheduleDelayedItemsLayout(); }

    int sizeHintForColumn(int column) const override {
        return std::max(QTreeView::sizeHintForColumn(column), viewport()->width());
    }

    // The base scrolls sideways to the column only, which may be far wider than the view: the
    // row's button and text come into view as well, the text's start first.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override {
        QTreeView::scrollTo(index, hint);
        if (!index.isValid())
            return;
        const QRect item = visualRect(index);
        const int left = item.left() - indentation();
        const int right = item.left() + sizeHintForIndex(index).width();
        const int width = viewport()->width();
        QScrollBar* sideways = horizontalScrollBar();
        if (left < 0 || right - left > width)
            sideways->setValue(sideways->value() + left);
        else if (right > width)
            sideways->setValue(sideways->value() + right - width);
    }

protected:
    // The rows about to be drawn show their decided buttons.
    void paintEvent(QPaintEvent* event) override {
        if (!FWindow.Stale())
            FWindow.DecideButtonsOnScreen();
        QTreeView::paintEvent(event);
    }

    void drawBranches(QPainter* painter, const QRect& rect,
                      const QModelIndex& index) const override {
        DrawClassicBranches(*painter, rect, *this, index);
    }

    // A classic tree marks its selection in the inactive colours while it lacks the focus, as
    // when its window is not the active one.
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                 const QModelIndex& index) const override {
        QStyleOptionViewItem shown = option;
        if (!hasFocus())
            shown.state &= ~QStyle::State_Active;
        QTreeView::drawRow(painter, shown, index);
    }

    // The rows that size the column are those on screen.
    void resizeEvent(QResizeEvent* event) override {
        QTreeView::resizeEvent(event);
        header()->resizeSections(QHeaderView::ResizeToContents);
    }
    void scrollContentsBy(int dx, int dy) override {
        QTreeView::scrollContentsBy(dx, dy);
        if (dy != 0)
            header()->resizeSections(QHeaderView::ResizeToContents);
    }

    // OnChange runs inside the view's handling of the user's input and may select another node,
    // even in a tree it has rebuilt; the view goes on to mark the row it was handling. Once the
    // handling is over, the view marks the nodes' selection again. The user's input while the
    // view names gone nodes (see ForgetPass) is dropped.
    bool event(QEvent* event) override {
        if (IsInput(*event) && FWindow.Stale())
            return true;
        return KeepingSelection(event, QTreeView::event(event));
    }
    bool viewportEvent(QEvent* event) override {
        if (IsInput(*event) && FWindow.Stale())
            return true;
        return KeepingSelection(event, QTreeView::viewportEvent(event));
    }

    void mousePressEvent(QMouseEvent* event) override {
        const QModelIndex index = indexAt(event->position().toPoint());
        if (event->button() == Qt::LeftButton &&
            OnExpandButton(index, event->position().toPoint())) {
            FWindow.UserToggle(TTreeModel::NodeOf(index));
            event->accept();
            return;
        }
        QTreeView::mousePressEvent(event);
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override {
        QTreeView::mouseDoubleClickEvent(event);
        const QModelIndex index = indexAt(event->position().toPoint());
        if (event->button() == Qt::LeftButton && index.isValid() &&
            !OnExpandButton(index, event->position().toPoint()))
            FWindow.UserToggle(TTreeModel::NodeOf(index));
    }

    void keyPressEvent(QKeyEvent* event) override {
        TTreeNode* node = TTreeModel::NodeOf(currentIndex());
        if (!node)
            return QTreeView::keyPressEvent(event);
        switch (event->key()) {
        case Qt::Key_Right:
            if (node->Expanded() && node->Count() > 0)
                FWindow.UserSelect(node->getFirstChild());
            else
                FWindow.UserExpand(node, false);
            break;
        case Qt::Key_Left:
            if (node->Expanded())
                FWindow.UserCollapse(node);
            else if (node->Parent())
                FWindow.UserSelect(node->Parent());
            break;
        case Qt::Key_Plus:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            FWindow.UserExpand(node, false);
            break;
        case Qt::Key_Minus:
            FWindow.UserCollapse(node);
            break;
        case Qt::Key_Asterisk:
            FWindow.UserExpand(node, true);
            break;
        default:
            // The control hears of the function keys; the view goes on with them (F2 edits).
            if (event->key() >= Qt::Key_F1 && event->key() <= Qt::Key_F24 &&
                !FWindow.UserKeyDown(VK_F1 + static_cast<WPARAM>(event->key() - Qt::Key_F1)))
                return;
            return QTreeView::keyPressEvent(event);
        }
        event->accept();
    }

private:
    static bool IsInput(const QEvent& event) {
        switch (event.type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
        case QEvent::Wheel:
            return true;
        default:
            return false;
        }
    }

    bool KeepingSelection(const QEvent* event, bool handled) {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
            FWindow.KeepSelection();
            break;
        default:
            break;
        }
        return handled;
    }

    // The expand button sits in the indentation just left of the item's own rectangle.
    bool OnExpandButton(const QModelIndex& index, QPoint pos) const {
        if (!index.isValid() || !model()->hasChildren(index))
            return false;
        const QRect item = visualRect(index);
        return pos.x() < item.left() && pos.x() >= item.left() - indentation();
    }

    TTreeViewWindow& FWindow;
};

TreeView* ViewOf(QWidget* widget) {
    return static_cast<TreeView*>(widget);
}

} // namespace

TTreeViewWindow::TTreeViewWindow(TCustomTreeView& tree, QWidget* parent)
    : TWidgetWindow(std::make_unique<TreeView>(*this, parent)), FTree(tree),
      FModel(new TTreeModel(
          *tree.Items(), [this](const TTreeNode& node) { return IconOf(node); },
          Widget())) { // owned by the view
    QTreeView* view = View();
    view->setModel(FModel);
    QObject::connect(view->selectionModel(), &QItemSelectionModel::currentChanged,
                     [this](const QModelIndex& current) {
                         if (!FMirroring && !Stale())
                             UserSelect(TTreeModel::NodeOf(current));
                     });
    QObject::connect(view, &QTreeView::expanded,
                     [this](const QModelIndex& index) { ViewExpansionChanged(index, true); });
    QObject::connect(view, &QTreeView::collapsed,
                     [this](const QModelIndex& index) { ViewExpansionChanged(index, false); });
    ImagesChanged();
    OptionsChanged();
}

TTreeViewWindow::~TTreeViewWindow() = default;

namespace {

// What the user may wait for a key to take effect while "*" expands a large tree.
constexpr std::chrono::milliseconds expandAllSlice{50};

} // namespace

QTreeView* TTreeViewWindow::View() const {
    return ViewOf(Widget());
}

QIcon TTreeViewWindow::IconOf(const TTreeNode& node) {
    return FIcons.Icon(node.Selected() ? node.SelectedIndex() : node.ImageIndex());
}

void TTreeViewWindow::MirrorState() {
    FModel->ReleaseHeldRows();
    std::vector<TTreeNode*> pending;
    for (int i = 0; i < FTree.Items()->TopLevelCount(); ++i)
        pending.push_back(FTree.Items()->TopLevelItem(i));
    // Every node: one below a closed node may be open, and shows so once the node above opens.
    while (!pending.empty()) {
        TTreeNode* node = pending.back();
        pending.pop_back();
        if (node->Expanded())
            MirrorExpanded(node);
        for (TTreeNode* c = node->getFirstChild(); c; c = c->getNextSibling())
            pending.push_back(c);
    }
    MirrorSelection();
}

void TTreeViewWindow::BeginUpdate() {
    FModel->BeginBatch();
}

void TTreeViewWindow::EndUpdate() {
    FModel->EndBatch();
}

void TTreeViewWindow::BeginInsert(TTreeNode* parent, int first, int last) {
    FModel->BeginInsert(parent, first, last);
}

void TTreeViewWindow::EndInsert() {
    FModel->EndInsert();
}

void TTreeViewWindow::BeginRemove(TTreeNode* node) {
    ++FRemovals;
    FMirroring = true; // Qt moves the current index on; the nodes decide the selection
    FModel->BeginRemove(node);
}

void TTreeViewWindow::EndRemove() {
    FModel->EndRemove();
    FMirroring = false;
    MirrorSelection();
}

void TTreeViewWindow::BeginReset() {
    ++FRemovals;
    FMirroring = true;
    FModel->BeginReset();
}

void TTreeViewWindow::EndReset() {
    FModel->EndReset();
    FMirroring = false;
    MirrorState();
}

void TTreeViewWindow::BeginMove(TTreeNode* node, TTreeNode* parent, int row) {
    FModel->BeginMove(node, parent, row);
}

void TTreeViewWindow::EndMove() {
    FModel->EndMove();
}

void TTreeViewWindow::BeginReorder(TTreeNode* parent) {
    FModel->BeginReorder(parent);
}

void TTreeViewWindow::EndReorder(TTreeNode*) {
    FModel->EndReorder();
}

void TTreeViewWindow::NodeChanged(TTreeNode* node) {
    FModel->Changed(node);
}

void TTreeViewWindow::ButtonChanged(TTreeNode* node) {
    FModel->Changed(node);
    // The view keeps whether a row has a button; a row held back it reads when it is told of it,
    // and a row decided while drawing takes its button from the change alone.
    if (!FModel->IsHeld(node) && !FDeciding)
        ViewOf(Widget())->ScheduleLayout();
}

void TTreeViewWindow::DecideButtonsOnScreen() {
    QTreeView* view = View();
    const int bottom = view->viewport()->height();
    FDeciding = true;
    for (QModelIndex index = view->indexAt(QPoint(0, 0));
         index.isValid() && view->visualRect(index).top() < bottom; index = view->indexBelow(index))
        if (const TTreeNode* node = TTreeModel::NodeOf(index); node->HasChildrenUndecided())
            node->HasChildren();
    FDeciding = false;
}

void TTreeViewWindow::ExpandedChanged(TTreeNode* node) {
    MirrorExpanded(node);
}

void TTreeViewWindow::SelectionChanged(TTreeNode*) {
    MirrorSelection();
}

void TTreeViewWindow::MirrorExpanded(TTreeNode* node) {
    FModel->ReleaseHeldRows();
    FMirroring = true;
    View()->setExpanded(FModel->IndexOf(node), node->Expanded());
    FMirroring = false;
}

void TTreeViewWindow::MirrorSelection() {
    FModel->ReleaseHeldRows();
    FMirroring = true;
    const QModelIndex index = FModel->IndexOf(FTree.Selected());
    if (index.isValid()) {
        View()->setCurrentIndex(index);
        View()->scrollTo(index);
    } else {
        View()->selectionModel()->clear();
    }
    FMirroring = false;
}

void TTreeViewWindow::KeepSelection() {
    const QModelIndex index = FModel->IndexOf(FTree.Selected());
    const QModelIndexList marked = View()->selectionModel()->selectedIndexes();
    const bool shown = index.isValid() ? marked == QModelIndexList{index} : marked.isEmpty();
    if (!shown || View()->currentIndex() != index)
        MirrorSelection();
}

void TTreeViewWindow::ImagesChanged() {
    FIcons.SetImageList(FTree.Images());
    const int size = FIcons.IconSize();
    View()->setIconSize(QSize(size, size));
    // The rows keep the height they were laid out with, which an unchanged icon size does not
    // redo: without a list they had no icons.
    ViewOf(Widget())->ScheduleLayout();
    View()->viewport()->update();
}

void TTreeViewWindow::OptionsChanged() {
    FModel->SetEditable(!FTree.ReadOnly());
    View()->setEditTriggers(FTree.ReadOnly() ? QAbstractItemView::NoEditTriggers
                                             : QAbstractItemView::EditKeyPressed |
                                                   QAbstractItemView::SelectedClicked);
    // Without the focus the selection shows in the colours of a button's face, or not at all.
    QPalette palette = View()->palette();
    const bool hide = FTree.HideSelection();
    palette.setColor(QPalette::Inactive, QPalette::Highlight,
                     palette.color(QPalette::Active, hide ? QPalette::Base : QPalette::Button));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, hide ? QPalette::Text : QPalette::ButtonText));
    View()->setPalette(palette);
}

void TTreeViewWindow::UserToggle(TTreeNode* node) {
    if (node->Expanded())
        UserCollapse(node);
    else
        UserExpand(node, false);
}

void TTreeViewWindow::UserExpand(TTreeNode* node, bool recursive) {
    if (!recursive)
        return node->Expand(false);
    FExpandAll = std::make_unique<TExpandAllWalk>(*FModel, node);
    ContinueExpandAll();
}

void TTreeViewWindow::ContinueExpandAll() {
    // The view lays its rows out once after the slice rather than at every node it opens, which
    // costs as much as all the rows below it.
    ViewOf(Widget())->ScheduleLayout();
    if (!FExpandAll->Run(expandAllSlice)) {
        FExpandAll.reset();
        return;
    }
    QTimer::singleShot(0, FExpandAll.get(), [this] { ContinueExpandAll(); });
}

void TTreeViewWindow::UserCollapse(TTreeNode* node) {
    node->Collapse(false);
}

void TTreeViewWindow::UserSelect(TTreeNode* node) {
    FTree.SetSelected(node);
}

bool TTreeViewWindow::UserKeyDown(WPARAM key) {
    const unsigned removals = FRemovals;
    FTree.Perform(WM_KEYDOWN, key, 0);
    return FRemovals == removals;
}

bool TTreeViewWindow::Stale() const {
    return FModel->Stale();
}

// Something other than the nodes changed the view's expansion: the nodes decide.
void TTreeViewWindow::ViewExpansionChanged(const QModelIndex& index, bool expanded) {
    TTreeNode* node = TTreeModel::NodeOf(index);
    if (FMirroring || Stale() || !node)
        return;
    const unsigned removals = FRemovals;
    if (expanded)
        node->Expand(false);
    else
        node->Collapse(false);
    if (FRemovals != removals)
        return ForgetPass(); // CanExpand or OnChange deleted nodes, perhaps this one
    MirrorExpanded(node);
    // Inside its own layout pass (expandAll) the view keeps what it decided; tell it again once
    // the pass is over.
    if (View()->isExpanded(index) != node->Expanded())
        QTimer::singleShot(0, View(), [this, later = QPersistentModelIndex(index)] {
            if (later.isValid() && !Stale())
                MirrorExpanded(TTreeModel::NodeOf(later));
        });
}

// Nodes went while the view told of a change it made itself, perhaps inside a pass over its rows
// (expandAll) that goes on with the indexes it holds. Until the pass is over the model answers
// nothing of them; then the view reads the nodes again, as after a reset.
void TTreeViewWindow::ForgetPass() {
    FModel->SetStale(true);
    QTimer::singleShot(0, View(), [this] {
        FModel->SetStale(false);
        BeginReset();
        EndReset();
    });
}

} // namespace shelltree
