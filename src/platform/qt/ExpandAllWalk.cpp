/*
 * Opens a subtree in time slices: Run repeats Step until the slice is used up. Expanding can
 * delete nodes, so Step keeps its place in persistent indexes and looks the node up afresh. The
 * application-wide event filter sets FStopped, which Run reads before each step.
 */
#include "qt/ExpandAllWalk.h"

#include "qt/TreeModel.h"

#include "vcl/TreeNode.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <algorithm>

namespace shelltree {

TExpandAllWalk::TExpandAllWalk(const TTreeModel& model, TTreeNode* top)
    : FModel(model), FTop(model.IndexOf(top)), FAt(FTop) {
    QCoreApplication::instance()->installEventFilter(this);
}

bool TExpandAllWalk::Run(std::chrono::milliseconds slice) {
    const auto start = std::chrono::steady_clock::now();
    if (FStarted) {
        FBusy.Show();
        // With a slice of 50 ms and 300 ms gone since the last one ended, this one lasts 300 ms.
        slice = std::max(
            slice, std::chrono::duration_cast<std::chrono::milliseconds>(start - FLastSliceEnd));
    }
    while (!FStopped) {
        if (!Step())
            return false;
        // The clock is read only after a step, so even a zero slice makes progress.
        FLastSliceEnd = std::chrono::steady_clock::now();
        if (FLastSliceEnd - start >= slice)
            return true;
    }
    return false;
}

bool TExpandAllWalk::Step() {
    TTreeNode* node = TTreeModel::NodeOf(FAt);
    if (!node || !FTop.isValid())
        return false;
    if (!FStarted) {
        FStarted = true;
        node->Expand(false);
        return FAt.isValid(); // invalid when CanExpand deleted the node
    }
    node = node->NextInOpenSubtree(TTreeModel::NodeOf(FTop));
    if (!node)
        return false;
    FAt = FModel.IndexOf(node);
    // False here ends the whole walk, not just this branch.
    return node->ExpandInRecursiveWalk();
}

bool TExpandAllWalk::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        FStopped = true;
        return true; // the key was meant for the walk
    }
    return QObject::eventFilter(watched, event);
}

} // namespace shelltree
