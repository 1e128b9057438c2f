// The expansion of a node and of every node below it that the user asks for ("*"), a slice of
// time at a time: between slices the window system handles input and paints, so the window shows
// the walk as it goes, Esc ends it, and the busy cursor shows until it ends. A tree of links back
// to its ancestors or of a whole disk can take as long as it likes without freezing the program.
#pragma once

#include "vcl/Screen.h"

#include <QObject>
#include <QPersistentModelIndex>

#include <chrono>

namespace shelltree {

class TTreeModel;
class TTreeNode;

class TExpandAllWalk : public QObject {
public:
    // The walk of top's subtree; nothing is expanded before the first Run.
    TExpandAllWalk(const TTreeModel& model, TTreeNode* top);

    // Expands nodes in the walk's order for a slice of time: the time given, or as long as the
    // window took for itself since the last slice if that is longer, so that the walk keeps half
    // the time however long the view takes to lay out a large tree. False once the walk has
    // ended: every node is open that can be, a node it needed went (CanExpand or a rebuild
    // deleted it), or the user pressed Esc. From the second slice on, the busy cursor shows.
    bool Run(std::chrono::milliseconds slice);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override; // Esc, anywhere in the program

private:
    bool Step(); // expands the next node; false at the end

    const TTreeModel& FModel;
    // Where the walk is and where it began: a persistent index goes invalid with its node.
    QPersistentModelIndex FTop, FAt;
    bool FStarted = false;
    bool FStopped = false;
    std::chrono::steady_clock::time_point FLastSliceEnd;
    TBusyCursor FBusy; // shown from the second slice on
};

} // namespace shelltree
