// The window of a tree view (made by the installed peer factory, vcl/PeerFactory.h), and what the
// tree view tells it about changes of its nodes. The window reads the nodes themselves; these
// calls only bracket the changes, in the order of an item model.
#pragma once

#include "vcl/WidgetPeer.h"

namespace shelltree {

class TTreeNode;

class TTreeViewPeer : public TWidgetPeer {
public:
    // Mirrors the nodes' expansion and selection, as when the window is made late.
    virtual void MirrorState() = 0;

    // A batch of changes begins / has ended (TTreeNodes::BeginUpdate): children appended meanwhile
    // may be shown as one range per parent once it ends. Not nested.
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;
    // Children [first, last] of parent (nullptr: top level) are about to appear / have appeared.
    virtual void BeginInsert(TTreeNode* parent, int first, int last) = 0;
    virtual void EndInsert() = 0;
    // node is about to go with its subtree / has gone.
    virtual void BeginRemove(TTreeNode* node) = 0;
    virtual void EndRemove() = 0;
    // Every node is about to go / has gone.
    virtual void BeginReset() = 0;
    virtual void EndReset() = 0;
    // node is about to move with its subtree / has moved, to be a child of parent (nullptr: top
    // level) in front of the child now at row (at the end for parent's count).
    virtual void BeginMove(TTreeNode* node, TTreeNode* parent, int row) = 0;
    virtual void EndMove() = 0;
    // The children of parent are about to be / have been reordered.
    virtual void BeginReorder(TTreeNode* parent) = 0;
    virtual void EndReorder(TTreeNode* parent) = 0;
    virtual void NodeChanged(TTreeNode* node) = 0;   // text or images
    virtual void ButtonChanged(TTreeNode* node) = 0; // HasChildren
    virtual void ExpandedChanged(TTreeNode* node) = 0;
    virtual void SelectionChanged(TTreeNode* node) = 0;
    virtual void ImagesChanged() = 0;
    virtual void OptionsChanged() = 0; // ReadOnly, HideSelection
};

} // namespace shelltree
