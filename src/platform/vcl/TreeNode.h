// One node of a tree view. A node belongs to its tree's node collection (Owner) and owns its
// children; it keeps its row among its siblings so that a view finds it in constant time. The list
// of children is made with the first child: most nodes of a large tree are leaves.
#pragma once

#include "ShellTree/SuspendMacros.h"

#include "ShellTree/Export.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace shelltree {

class TTreeNode;
class TTreeNodes;
class TCustomTreeView;

// Orders two sibling nodes: negative, zero or positive, as for a string comparison.
using TTVCompare = int (*)(TTreeNode* Node1, TTreeNode* Node2, std::intptr_t Data);
// The first bytes of a child's sort key: two children whose prefixes differ, compared as bytes,
// stand in the order of their prefixes; where prefixes tie, the comparison decides.
using TNodeSortPrefix = std::array<std::uint8_t, 16>;

// Where MoveTo puts a node: as the last child of the destination, or just before it.
enum TNodeAttachMode : std::uint8_t { naAddChild, naInsert };

class SHELLTREE_EXPORT TTreeNode {
public:
    // Nodes are made only by the tree view's CreateNode and linked in by TTreeNodes.
    explicit TTreeNode(TTreeNodes* AOwner);
    TTreeNode(const TTreeNode&) = delete;
    TTreeNode& operator=(const TTreeNode&) = delete;
    // The base teardown runs after a derived class's destructor: it destroys the children (the
    // last first), takes the node out of its parent and out of the selection. Deleting a node
    // (delete or TTreeNodes::Delete) is how a single node goes.
    virtual ~TTreeNode();

    TTreeNodes* Owner() const { return FOwner; }
    TCustomTreeView* TreeView() const;
    TTreeNode* Parent() const { return FParent; } // nullptr for a top-level node

    int Count() const { return FChildren ? static_cast<int>(FChildren->size()) : 0; }
    TTreeNode* Item(int index) const {
        return Children().at(static_cast<std::size_t>(index)).get();
    }
    int Index() const { return FIndex; } // the row among its siblings
    TTreeNode* getFirstChild() const { return Count() ? FChildren->front().get() : nullptr; }
    TTreeNode* getNextSibling() const;
    TTreeNode* getPrevSibling() const;

    // The setters tell the view only of a change.
    const std::string& Text() const { return FText; }
    void SetText(std::string AText);
    int ImageIndex() const { return FImageIndex; } // normal look, in the view's normal image list
    void SetImageIndex(int index);
    int SelectedIndex() const { return FSelectedIndex; } // look while selected
    void SetSelectedIndex(int index);
    // Whether the node shows an expand button; adding a child turns it on. A button left
    // undecided is decided here first, by the tree view's DecideHasChildren.
    bool HasChildren() const;
    void SetHasChildren(bool value);
    // Leaves the button to be decided when the node is first drawn or HasChildren is read, for a
    // tree whose answer costs a look at the node's item; until then a view lays the row out with
    // a button. SetHasChildren decides it.
    void LeaveHasChildrenUndecided();
    bool HasChildrenUndecided() const { return FFlags & UndecidedFlag; }
    // The button as a view lays the row out before it draws it: an undecided one shows.
    bool ShowsButton() const { return FFlags & (HasChildrenFlag | UndecidedFlag); }
    bool Expanded() const { return FFlags & ExpandedFlag; }
    void SetExpanded(bool value); // Expand(false) or Collapse(false)
    bool Selected() const;
    // Whether Value is this node's parent or a node above it.
    bool HasAsParent(const TTreeNode* Value) const;

    // Opens the node: the tree view's CanExpand is asked first, synchronously, also when the node
    // shows no expand button, and the node opens only on true and only when it then has children.
    // Recursive goes on into the children of a node that opened, and theirs, as far as the tree
    // view's OpensInRecursiveExpand lets it. CanExpand may delete nodes, this one too; a
    // recursive expansion ends at a node that its CanExpand deleted.
    void Expand(bool Recursive);
    // One step of a recursive expansion that has reached this node below where it began: opens
    // it as Expand(false) does, where the tree view's OpensInRecursiveExpand lets it. False when
    // CanExpand deleted the node.
    bool ExpandInRecursiveWalk();
    // The node after this one in the walk of a recursive expansion of Top, which enters open
    // nodes only: depth first, in sibling order, along the links; nullptr after the last.
    TTreeNode* NextInOpenSubtree(const TTreeNode* Top) const;
    // Closes the node, and with Recursive every node below it; nothing is asked. A selection
    // that closing the node hides moves to the node (OnChange runs), as in the native view.
    void Collapse(bool Recursive);
    // Orders the direct children with the comparison (stable; any answers are safe).
    bool CustomSort(TTVCompare SortProc, std::intptr_t Data);
    // The same order where the prefixes (one per child, in the children's order) agree with the
    // comparison, at the cost of comparing bytes that lie together: the comparison is asked only
    // where two prefixes tie. Prefixes of another count than the children's are not used.
    bool CustomSort(TTVCompare SortProc, std::intptr_t Data,
                    std::span<const TNodeSortPrefix> Prefixes);
    // Destroys this node (same as delete).
    void Delete();
    // Moves the node with its subtree, keeping their state, to where Mode puts it beside
    // Destination; the new parent gets its button. A Destination of another tree, or one that
    // would put the node below itself, throws std::invalid_argument and moves nothing.
    void MoveTo(TTreeNode* Destination, TNodeAttachMode Mode);

private:
    friend class TTreeNodes;

    enum : std::uint8_t {
        HasChildrenFlag = 1,
        ExpandedFlag = 2,
        DeletingFlag = 4,
        UndecidedFlag = 8,
    };
    using Siblings = std::vector<std::unique_ptr<TTreeNode>>;

    bool ExpandOne();                 // false when CanExpand destroyed the node
    const Siblings& Children() const; // empty for a node that never had a child
    Siblings& MySiblings() const;
    void Renumber(int from);
    void PlaceChildren(const std::vector<TTreeNode*>& order); // in this order, the view told
    void SetFlag(std::uint8_t flag, bool on);
    void Changed();
    bool NotifiesView() const;

    // What a view reads of every row it lays out comes first, in one cache line: a folder's
    // rows are read in an order that is not the nodes' order in memory.
    TTreeNodes* FOwner;
    TTreeNode* FParent = nullptr;
    std::unique_ptr<Siblings> FChildren; // owned, in order; made with the first child
    std::int32_t FIndex = -1;
    std::uint8_t FFlags = 0;
    std::int32_t FImageIndex = 0;
    std::int32_t FSelectedIndex = 0;
    std::string FText;
};

} // namespace shelltree

#include "ShellTree/RestoreMacros.h"
