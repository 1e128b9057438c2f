/*
 * Keeps a tree's selection, options and image list in the control and tells the native window of
 * changes only while one exists. FTreePeer is that link: PeerCreated sets it and has the window
 * take over the state held so far, PeerDestroying clears it, and the code in between tests it
 * first.
 */
#include "vcl/CustomTreeView.h"

#include "vcl/ClassInfo.h"
#include "vcl/PeerFactory.h"

namespace shelltree {

TCustomTreeView::TCustomTreeView(TComponent* AOwner)
    : TWinControl(AOwner), FItems(std::make_unique<TTreeNodes>(this)) {}

TCustomTreeView::~TCustomTreeView() {
    FItems->Clear(); // while this is still a tree view, so the nodes can reach it
}

std::unique_ptr<TTreeNode> TCustomTreeView::CreateNode() {
    return std::make_unique<TTreeNode>(FItems.get());
}

bool TCustomTreeView::CanExpand(TTreeNode*) {
    return true;
}

bool TCustomTreeView::OpensInRecursiveExpand(TTreeNode*) {
    return true;
}

void TCustomTreeView::DecideHasChildren(TTreeNode* Node) {
    Node->SetHasChildren(true);
}

void TCustomTreeView::Change(TTreeNode* Node) {
    if (FOnChange)
        FOnChange(this, Node);
}

void TCustomTreeView::SetSelected(TTreeNode* Node) {
    // The current node and a node of another tree are ignored, while nullptr passes and clears the
    // selection.
    if (Node == FSelected || (Node && Node->TreeView() != this))
        return;
    // Stored before the window and OnChange hear of it, so a handler reading Selected gets the new
    // node.
    FSelected = Node;
    if (FTreePeer)
        FTreePeer->SelectionChanged(Node);
    Change(Node);
}

void TCustomTreeView::NodeRemoved(TTreeNode* Node) {
    // Cleared directly rather than through SetSelected, so removing the selected node does not run
    // OnChange, and Delete already finds it deselected.
    if (FSelected == Node)
        FSelected = nullptr;
    Delete(Node);
}

void TCustomTreeView::Delete(TTreeNode*) {}

void TCustomTreeView::SetReadOnly(bool value) {
    FReadOnly = value;
    if (FTreePeer)
        FTreePeer->OptionsChanged();
}

void TCustomTreeView::SetHideSelection(bool value) {
    FHideSelection = value;
    if (FTreePeer)
        FTreePeer->OptionsChanged();
}

LRESULT TCustomTreeView::WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
    // Only the normal list is kept here; a request for another list goes to the base class.
    if (Msg == TVM_SETIMAGELIST && WParam == TVSIL_NORMAL) {
        HIMAGELIST previous = FImages;
        FImages = reinterpret_cast<HIMAGELIST>(LParam);
        if (FTreePeer)
            FTreePeer->ImagesChanged();
        return reinterpret_cast<LRESULT>(previous);
    }
    return TWinControl::WndProc(Msg, WParam, LParam);
}

const TClassInfo& TCustomTreeView::StaticClassInfo() {
    static const TClassInfo info("TCustomTreeView", &TWinControl::StaticClassInfo());
    return info;
}

std::unique_ptr<TWidgetPeer> TCustomTreeView::CreatePeer(TPeerFactory& peers, TWidgetPeer* parent) {
    return peers.CreateTreeViewPeer(*this, parent);
}

void TCustomTreeView::PeerCreated() {
    FTreePeer = static_cast<TTreeViewPeer*>(Peer());
    FTreePeer->MirrorState();
    // A window made in the middle of an update missed its start, so it is started here.
    if (FItems->Updating())
        FTreePeer->BeginUpdate(); // its EndUpdate comes with the nodes' own
}

void TCustomTreeView::PeerDestroying() {
    FTreePeer = nullptr;
}

} // namespace shelltree
