#include "qt/ExpandAllWalk.h"

#include "qt/TreeModel.h"

#include "vcl/TreeNode.h"

#include <QCoreApplication>
#include <QKeyEvent>

TExpandAllWalk::TExpandAllWalk(const TTreeModel& model, TTreeNode* top)
    : FModel(model), FTop(model.IndexOf(top)), FAt(FTop) {
    QCoreApplication::instance()->installEventFilter(this);
}

TExpandAllWalk::~TExpandAllWalk() {
    if (FBusyShown)
        Screen->SetCursor(FCursorBefore);
}

bool TExpandAllWalk::Run(std::chrono::milliseconds slice) {
    if (FStarted)
        ShowBusy();
    const auto end = std::chrono::steady_clock::now() + slice;
    while (!FStopped) {
        if (!Step())
            return false;
        if (std::chrono::steady_clock::now() >= end)
            return true;
    }
    return false;
}

bool TExpandAllWalk::Step() {
    TTreeNode* node = TTreeModel::NodeOf(FAt);
    if (!node || !FTop.isValid())
        return false;
    if (FStarted) {
        node = node->NextInOpenSubtree(TTreeModel::NodeOf(FTop));
        if (!node)
            return false;
        FAt = FModel.IndexOf(node);
    }
    FStarted = true;
    node->Expand(false);
    return FAt.isValid(); // invalid when CanExpand deleted the node
}

void TExpandAllWalk::ShowBusy() {
    if (FBusyShown)
        return;
    FCursorBefore = Screen->Cursor();
    Screen->SetCursor(crHourGlass);
    FBusyShown = true;
}

bool TExpandAllWalk::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        FStopped = true;
        return true; // the key was meant for the walk
    }
    return QObject::eventFilter(watched, event);
}
