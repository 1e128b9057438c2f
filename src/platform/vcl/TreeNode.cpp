/*
 * Keeps three things in step: the list that owns a node, the row the node stores for itself, and
 * what the view's peer has been told. Structural changes run between a Begin call, made while the
 * old structure still stands, and an End call after the new one does. Opening a node asks the tree
 * view first, and since that call may delete nodes, the result of each step says whether the node
 * survived. Sorting works on plain pointers and touches ownership only in the final placing.
 */
#include "vcl/TreeNode.h"

#include "vcl/CustomTreeView.h"
#include "vcl/TreeNodes.h"
#include "vcl/TreeViewPeer.h"

#include <algorithm>
#include <stdexcept>

namespace shelltree {

TTreeNode::TTreeNode(TTreeNodes* AOwner) : FOwner(AOwner) {}

TTreeNode::~TTreeNode() {
    if (!FOwner)
        return; // made for no tree, refused before it was ever linked
    // Decided before anything is unlinked. Only the topmost node of a deletion is announced; a
    // node that never got a row was never shown, so it goes silently.
    const bool notify = NotifiesView() && FIndex >= 0;
    TTreeViewPeer* peer = notify ? TreeView()->TreePeer() : nullptr;
    if (peer)
        peer->BeginRemove(this);
    FFlags |= DeletingFlag; // the children leave without telling the view one by one
    // Each child's destructor takes its own slot out of FChildren, which is what ends this loop.
    // Going from the back leaves no later siblings to renumber.
    while (Count())
        delete FChildren->back().get();
    if (FIndex >= 0) {
        Siblings& siblings = MySiblings();
        (void)siblings[FIndex].release(); // this destructor is the deletion
        siblings.erase(siblings.begin() + FIndex);
        Renumber(FIndex);
        --FOwner->FCount;
    }
    TreeView()->NodeRemoved(this);
    // Clears every TNodeWatch on this node, which is how ExpandOne learns that it must not touch
    // the node again.
    FOwner->NodeDestroyed(this);
    if (peer)
        peer->EndRemove();
}

TCustomTreeView* TTreeNode::TreeView() const {
    return FOwner->Owner();
}

// Nodes without a list share one empty one, so callers can iterate or index without a null test.
const TTreeNode::Siblings& TTreeNode::Children() const {
    static const Siblings none;
    return FChildren ? *FChildren : none;
}

TTreeNode::Siblings& TTreeNode::MySiblings() const {
    return FParent ? *FParent->FChildren : FOwner->FTopLevel; // a parent has made its list
}

void TTreeNode::Renumber(int from) {
    Siblings& siblings = MySiblings();
    for (int i = from; i < static_cast<int>(siblings.size()); ++i)
        siblings[i]->FIndex = i;
}

// False during Clear, which the view sees as one reset, and below a parent that is being deleted.
// Looking one level up is enough, because every destructor sets the flag before it deletes its
// children.
bool TTreeNode::NotifiesView() const {
    return !FOwner->FClearing && !(FParent && (FParent->FFlags & DeletingFlag));
}

TTreeNode* TTreeNode::getNextSibling() const {
    if (FIndex < 0)
        return nullptr;
    const Siblings& siblings = MySiblings();
    return FIndex + 1 < static_cast<int>(siblings.size()) ? siblings[FIndex + 1].get() : nullptr;
}

TTreeNode* TTreeNode::getPrevSibling() const {
    return FIndex > 0 ? MySiblings()[FIndex - 1].get() : nullptr;
}

void TTreeNode::SetFlag(std::uint8_t flag, bool on) {
    FFlags = static_cast<std::uint8_t>(on ? FFlags | flag : FFlags & ~flag);
}

void TTreeNode::Changed() {
    // A node that is not yet in a list has no row for the view to find, so its changes stay
    // silent.
    if (TTreeViewPeer* peer = TreeView()->TreePeer(); peer && FIndex >= 0)
        peer->NodeChanged(this);
}

void TTreeNode::SetText(std::string AText) {
    if (AText == FText)
        return;
    FText = std::move(AText);
    Changed();
}

void TTreeNode::SetImageIndex(int index) {
    if (index == FImageIndex)
        return;
    FImageIndex = index;
    Changed();
}

void TTreeNode::SetSelectedIndex(int index) {
    if (index == FSelectedIndex)
        return;
    FSelectedIndex = index;
    Changed();
}

bool TTreeNode::HasChildren() const {
    if (HasChildrenUndecided())
        // Deciding changes the node, as setting it does: a node is never const itself.
        TreeView()->DecideHasChildren(const_cast<TTreeNode*>(this));
    return FFlags & HasChildrenFlag;
}

void TTreeNode::LeaveHasChildrenUndecided() {
    SetFlag(UndecidedFlag, true);
}

void TTreeNode::SetHasChildren(bool value) {
    // Taken before the flags change. An undecided button already shows, so deciding it as true
    // needs no call to the view, while deciding it as false does.
    const bool shown = ShowsButton();
    SetFlag(UndecidedFlag, false);
    SetFlag(HasChildrenFlag, value);
    if (value == shown)
        return;
    if (TTreeViewPeer* peer = TreeView()->TreePeer(); peer && FIndex >= 0)
        peer->ButtonChanged(this);
}

void TTreeNode::SetExpanded(bool value) {
    if (value)
        Expand(false);
    else
        Collapse(false);
}

bool TTreeNode::Selected() const {
    return TreeView()->Selected() == this;
}

bool TTreeNode::HasAsParent(const TTreeNode* Value) const {
    for (const TTreeNode* above = FParent; above; above = above->FParent)
        if (above == Value)
            return true;
    return false;
}

void TTreeNode::Expand(bool Recursive) {
    // False means that this node is gone, so not even a member may be read. True does not mean
    // open: if the node stayed closed, the walk below finds nothing to enter and ends at once.
    if (!ExpandOne() || !Recursive)
        return;
    // No list of nodes is kept that a CanExpand could delete, and a lazily filled tree can be
    // deep.
    for (TTreeNode* node = NextInOpenSubtree(this); node; node = node->NextInOpenSubtree(this))
        if (!node->ExpandInRecursiveWalk())
            return; // CanExpand deleted the node, and with it the place to go on from
}

// A node that the view holds back counts as a success, so the walk passes it and goes on with the
// next one.
bool TTreeNode::ExpandInRecursiveWalk() {
    return !TreeView()->OpensInRecursiveExpand(this) || ExpandOne();
}

// If Top is open and holds A, open with A1 and A2, and then B, the walk gives A, A1, A2, B and
// nullptr. From A2 it climbs to A and takes A's next sibling; stopping at Top keeps it from
// running on into Top's own siblings.
TTreeNode* TTreeNode::NextInOpenSubtree(const TTreeNode* Top) const {
    if (Expanded() && Count())
        return getFirstChild();
    for (const TTreeNode* node = this; node && node != Top; node = node->FParent)
        if (TTreeNode* next = node->getNextSibling())
            return next;
    return nullptr;
}

bool TTreeNode::ExpandOne() {
    // A node without a button is asked too: a lazily filled tree may find children that its
    // button, decided cheaply, did not promise.
    if (Expanded())
        return true;
    // Has to be in place before CanExpand runs, since a deletion is reported only to watches that
    // are already registered.
    const TTreeNodes::TNodeWatch watch(this);
    const bool allowed = TreeView()->CanExpand(this);
    if (watch.Gone())
        return false;
    // The count is read after CanExpand, which may just have filled the node.
    if (allowed && Count()) {
        SetFlag(ExpandedFlag, true);
        if (TTreeViewPeer* peer = TreeView()->TreePeer())
            peer->ExpandedChanged(this);
    }
    return true;
}

void TTreeNode::Collapse(bool Recursive) {
    // Remembered now because the loop clears the flag, and the selection is handled only after it.
    const bool hidesBelow = Expanded();
    // An explicit stack instead of recursion, so the depth of the tree costs no call stack.
    std::vector<TTreeNode*> pending{this};
    while (!pending.empty()) {
        TTreeNode* node = pending.back();
        pending.pop_back();
        if (node->Expanded()) {
            node->SetFlag(ExpandedFlag, false);
            if (TTreeViewPeer* peer = TreeView()->TreePeer())
                peer->ExpandedChanged(node);
        }
        // Children of closed nodes are visited too, since an open node can lie below a closed one.
        if (Recursive)
            for (const auto& child : node->Children())
                pending.push_back(child.get());
    }
    TCustomTreeView* view = TreeView();
    // HasAsParent is false for the node itself, so a selection on this node is left alone and only
    // one below it moves up.
    if (hidesBelow && view->Selected() && view->Selected()->HasAsParent(this))
        view->SetSelected(this);
}

namespace {

// A stable merge sort that stays inside its ranges whatever less answers (std::sort may not).
template <class T, class Less>
void MergeSort(std::vector<T>& items, std::vector<T>& scratch, std::size_t lo, std::size_t hi,
               const Less& less) {
    if (hi - lo < 2)
        return;
    const std::size_t mid = lo + (hi - lo) / 2;
    MergeSort(items, scratch, lo, mid, less);
    MergeSort(items, scratch, mid, hi, less);
    std::size_t a = lo, b = mid, out = lo;
    // The right item is taken only when it is strictly less, so a tie keeps the left one first;
    // that makes the sort stable. The bounds are tested apart from less, so inconsistent answers
    // can spoil the order but not the indexes.
    while (a < mid && b < hi)
        scratch[out++] = less(items[b], items[a]) ? items[b++] : items[a++];
    while (a < mid)
        scratch[out++] = items[a++];
    while (b < hi)
        scratch[out++] = items[b++];
    // The merge one level up reads its halves from items, so the result has to go back there.
    std::copy(scratch.begin() + lo, scratch.begin() + hi, items.begin() + lo);
}

// One scratch buffer of full size serves all levels of the recursion.
template <class T, class Less> void SortStably(std::vector<T>& items, const Less& less) {
    std::vector<T> scratch(items.size());
    MergeSort(items, scratch, 0, items.size(), less);
}

// A child with its prefix as two big-endian words, so that comparing prefixes is two integer
// comparisons on memory the sort walks in order.
struct PrefixedNode {
    // Bytes 0 to 7 of the prefix; low holds bytes 8 to 15 and matters only when high ties.
    std::uint64_t high;
    std::uint64_t low;
    TTreeNode* node;
};

// The first byte ends up most significant: 01 followed by seven 00 bytes becomes 2^56, which is
// greater than 00 followed by seven FF bytes, just as in a comparison byte by byte.
std::uint64_t BigEndianWord(const std::uint8_t* bytes) {
    std::uint64_t word = 0;
    for (int i = 0; i < 8; ++i)
        word = word << 8 | bytes[i];
    return word;
}

} // namespace

bool TTreeNode::CustomSort(TTVCompare SortProc, std::intptr_t Data) {
    if (!SortProc || Count() < 2)
        return true;
    std::vector<TTreeNode*> order;
    order.reserve(FChildren->size());
    for (const auto& child : *FChildren)
        order.push_back(child.get());
    // The children stay in their old places while SortProc runs, so an exception from it leaves
    // the tree as it was.
    SortStably(order, [&](TTreeNode* a, TTreeNode* b) { return SortProc(a, b, Data) < 0; });
    PlaceChildren(order);
    return true;
}

bool TTreeNode::CustomSort(TTVCompare SortProc, std::intptr_t Data,
                           std::span<const TNodeSortPrefix> Prefixes) {
    if (!SortProc || Count() < 2)
        return true;
    if (Prefixes.size() != FChildren->size())
        return CustomSort(SortProc, Data);
    std::vector<PrefixedNode> prefixed;
    prefixed.reserve(Prefixes.size());
    // Prefix i belongs to child i, which is why the counts had to match.
    for (std::size_t i = 0; i < Prefixes.size(); ++i)
        prefixed.push_back({BigEndianWord(Prefixes[i].data()),
                            BigEndianWord(Prefixes[i].data() + 8), (*FChildren)[i].get()});
    SortStably(prefixed, [&](const PrefixedNode& a, const PrefixedNode& b) {
        if (a.high != b.high)
            return a.high < b.high;
        if (a.low != b.low)
            return a.low < b.low;
        return SortProc(a.node, b.node, Data) < 0;
    });
    std::vector<TTreeNode*> order;
    order.reserve(prefixed.size());
    for (const PrefixedNode& p : prefixed)
        order.push_back(p.node);
    PlaceChildren(order);
    return true;
}

// The order must hold each current child exactly once, because the slots take ownership of these
// pointers.
void TTreeNode::PlaceChildren(const std::vector<TTreeNode*>& order) {
    Siblings& children = *FChildren;
    TTreeViewPeer* peer = TreeView()->TreePeer();
    if (peer)
        peer->BeginReorder(this);
    // All slots let go before any is filled. Resetting them one by one would delete children that
    // still have to be placed.
    for (std::size_t i = 0; i < order.size(); ++i)
        (void)children[i].release();
    for (std::size_t i = 0; i < order.size(); ++i) {
        children[i].reset(order[i]);
        order[i]->FIndex = static_cast<std::int32_t>(i);
    }
    if (peer)
        peer->EndReorder(this);
}

void TTreeNode::Delete() {
    delete this;
}

void TTreeNode::MoveTo(TTreeNode* Destination, TNodeAttachMode Mode) {
    if (!Destination || Destination->FOwner != FOwner)
        throw std::invalid_argument("the destination belongs to another tree");
    TTreeNode* parent = Mode == naAddChild ? Destination : Destination->FParent;
    if (parent == this || (parent && parent->HasAsParent(this)))
        throw std::invalid_argument("a node cannot move below itself");
    if (parent && !parent->FChildren)
        parent->FChildren = std::make_unique<Siblings>();
    Siblings& target = parent ? *parent->FChildren : FOwner->FTopLevel;
    // The row in front of which it goes, counted before it leaves.
    int row = Mode == naAddChild ? static_cast<int>(target.size()) : Destination->FIndex;
    // A row names the gap in front of a child, so a node at row 2 stays put for both 2 and 3. This
    // also covers inserting a node before itself.
    if (parent == FParent && (row == FIndex || row == FIndex + 1))
        return; // already there
    TTreeViewPeer* peer = TreeView()->TreePeer();
    if (peer)
        peer->BeginMove(this, parent, row);
    Siblings& source = MySiblings();
    std::unique_ptr<TTreeNode> self = std::move(source[FIndex]);
    source.erase(source.begin() + FIndex);
    // Must run before FParent changes, because Renumber finds its list through it; FIndex still
    // holds the old row here.
    Renumber(FIndex);
    // With A, B, C, D and A moving in front of D, row is 3, but once A has left, D stands at 2, so
    // A goes in at 2.
    if (parent == FParent && row > FIndex)
        --row;
    FParent = parent;
    target.insert(target.begin() + row, std::move(self));
    // Gives the moved node its own new row as well as those behind it.
    Renumber(row);
    if (peer)
        peer->EndMove();
    // Tests the flag and not ShowsButton, so that an undecided button is settled here too.
    if (parent && !(parent->FFlags & HasChildrenFlag))
        parent->SetHasChildren(true);
}
} // namespace shelltree
