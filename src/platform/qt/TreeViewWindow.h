// The window of a tree view: a QTreeView over a TTreeModel of the control's nodes. The view
// never expands by itself; every expansion the user asks for (expand button, double click,
// Right, +, *, Enter) goes through the node's Expand, which asks CanExpand first.
#pragma once

#include "qt/ImageListIcons.h"
#include "qt/WidgetPeer.h"

#include "vcl/TreeViewPeer.h"

#include <memory>

class QTreeView;

namespace shelltree {

class TCustomTreeView;
class TExpandAllWalk;
class TTreeModel;
class TTreeNode;

class TTreeViewWindow : public TWidgetWindow<TTreeViewPeer> {
public:
    TTreeViewWindow(TCustomTreeView& tree, QWidget* parent);
    ~TTreeViewWindow() override;

    QTreeView* View() const;
    TTreeModel* Model() const { return FModel; }

    // TTreeViewPeer
    void MirrorState() override;
    void BeginUpdate() override;
    void EndUpdate() override;
    void BeginInsert(TTreeNode* parent, int first, int last) override;
    void EndInsert() override;
    void BeginRemove(TTreeNode* node) override;
    void EndRemove() override;
    void BeginReset() override;
    void EndReset() override;
    void BeginMove(TTreeNode* node, TTreeNode* parent, int row) override;
    void EndMove() override;
    void BeginReorder(TTreeNode* parent) override;
    void EndReorder(TTreeNode* parent) override;
    void NodeChanged(TTreeNode* node) override;
    void ButtonChanged(TTreeNode* node) override;
    void ExpandedChanged(TTreeNode* node) override;
    void SelectionChanged(TTreeNode* node) override;
    void ImagesChanged() override;
    void OptionsChanged() override;

    // What the view reports of the user.
    void UserToggle(TTreeNode* node);
    // A recursive expansion goes on after the call, a slice at a time (TExpandAllWalk); another
    // one replaces it.
    void UserExpand(TTreeNode* node, bool recursive);
    bool ExpandingAll() const { return FExpandAll != nullptr; }
    void UserCollapse(TTreeNode* node);
    void UserSelect(TTreeNode* node);
    // A key the view has no use of its own for; false when the control's handling deleted nodes,
    // and with them perhaps the row the view was at.
    bool UserKeyDown(WPARAM key);
    // After the view handled an input: it marks the nodes' selection, and only that (the view
    // may mark another row, or none, on Ctrl and when OnChange selected elsewhere).
    void KeepSelection();
    // Whether the view's own pass over its rows deleted nodes it still names (see ForgetPass).
    bool Stale() const;
    // Decides the undecided buttons of the rows on screen, before they are drawn.
    void DecideButtonsOnScreen();

private:
    QIcon IconOf(const TTreeNode& node);
    void MirrorExpanded(TTreeNode* node);
    void MirrorSelection();
    void ViewExpansionChanged(const QModelIndex& index, bool expanded);
    void ForgetPass();
    void ContinueExpandAll();

    TCustomTreeView& FTree;
    TTreeModel* FModel; // a child of the view
    TImageListIcons FIcons;
    bool FMirroring = false; // the change comes from the nodes; the view must not report it back
    bool FDeciding = false;  // buttons of the rows on screen are being decided
    unsigned FRemovals = 0;  // node removals and resets so far
    std::unique_ptr<TExpandAllWalk> FExpandAll; // while the user's "*" goes on
};

} // namespace shelltree
