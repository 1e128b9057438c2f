/*
 * Nodes enter the tree through InternalAdd, which has the tree view create them, links them into
 * the parent's list or the top level, and brackets that for the peer. Clear destroys them under a
 * single reset, with the clearing flag keeping the nodes from reporting themselves. Watches
 * register here for as long as they live and are told when their node dies.
 */
#include "vcl/TreeNodes.h"

#include "vcl/CustomTreeView.h"
#include "vcl/TreeViewPeer.h"

#include <stdexcept>

namespace shelltree {

TTreeNodes::TNodeWatch::TNodeWatch(TTreeNode* node) : FNodes(*node->Owner()), FNode(node) {
    FNodes.FWatches.push_back(this);
}

TTreeNodes::TNodeWatch::~TNodeWatch() {
    std::erase(FNodes.FWatches, this);
}

// Several watches may be on the same node when expansions nest, so the search does not stop at the
// first match.
void TTreeNodes::NodeDestroyed(TTreeNode* Node) {
    for (TNodeWatch* watch : FWatches)
        if (watch->FNode == Node)
            watch->FNode = nullptr;
}

TTreeNodes::~TTreeNodes() {
    Clear();
}

void TTreeNodes::BeginUpdate() {
    // Only the outermost pair reaches the peer, whose own batches do not nest.
    if (FUpdateCount++ == 0)
        if (TTreeViewPeer* peer = FOwner->TreePeer())
            peer->BeginUpdate();
}

void TTreeNodes::EndUpdate() {
    if (FUpdateCount == 0)
        return; // a close without an open changes nothing
    if (--FUpdateCount == 0)
        if (TTreeViewPeer* peer = FOwner->TreePeer())
            peer->EndUpdate();
}

void TTreeNodes::Clear() {
    // Nothing to do leaves the owner alone: this runs again from the destructor, when the tree
    // view has already cleared its nodes and is partly gone.
    if (FTopLevel.empty())
        return;
    TTreeViewPeer* peer = FOwner->TreePeer();
    if (peer)
        peer->BeginReset();
    FClearing = true;
    // Each destructor removes its node from FTopLevel, so the list shrinks until the loop ends.
    while (!FTopLevel.empty())
        delete FTopLevel.back().get();
    FClearing = false;
    if (peer)
        peer->EndReset();
}

TTreeNode* TTreeNodes::Add(TTreeNode* Sibling, const std::string& S) {
    return InternalAdd(Sibling ? Sibling->Parent() : nullptr, nullptr, S);
}

TTreeNode* TTreeNodes::AddChild(TTreeNode* Parent, const std::string& S) {
    return InternalAdd(Parent, nullptr, S);
}

TTreeNode* TTreeNodes::Insert(TTreeNode* Sibling, const std::string& S) {
    // A top-level sibling has no parent for InternalAdd to check, and a foreign sibling's row
    // would be meaningless in this tree's list.
    if (Sibling && Sibling->Owner() != this)
        throw std::invalid_argument("the sibling node belongs to another tree");
    return InternalAdd(Sibling ? Sibling->Parent() : nullptr, Sibling, S);
}

TTreeNode* TTreeNodes::InternalAdd(TTreeNode* Parent, TTreeNode* Before, const std::string& S) {
    if (Parent && Parent->Owner() != this)
        throw std::invalid_argument("the parent node belongs to another tree");
    std::unique_ptr<TTreeNode> node = FOwner->CreateNode();
    if (!node || node->Owner() != this)
        throw std::logic_error("CreateNode made no node of this tree");
    node->FText = S;
    // Set before the node is linked, because Renumber finds the sibling list through it.
    node->FParent = Parent;
    if (Parent && !Parent->FChildren)
        Parent->FChildren = std::make_unique<TTreeNode::Siblings>();
    auto& siblings = Parent ? *Parent->FChildren : FTopLevel;
    const int row = Before ? Before->Index() : static_cast<int>(siblings.size());
    TTreeViewPeer* peer = FOwner->TreePeer();
    if (peer)
        peer->BeginInsert(Parent, row, row);
    TTreeNode* added = siblings.insert(siblings.begin() + row, std::move(node))->get();
    // Replaces the new node's row of -1 and shifts the rows behind it, before the peer hears that
    // the insertion is done.
    added->Renumber(row);
    ++FCount;
    if (peer)
        peer->EndInsert();
    // A child decides an undecided button without asking.
    if (Parent && !(Parent->FFlags & TTreeNode::HasChildrenFlag))
        Parent->SetHasChildren(true);
    return added;
}

} // namespace shelltree
