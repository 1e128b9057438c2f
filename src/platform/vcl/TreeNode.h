// One node of a tree view. A node belongs to its tree's node collection (Owner) and owns its
// children; it keeps its row among its siblings so that a view finds it in constant time. The list
// of children is made with the first child: most nodes of a large tree are leaves.
#pragma once

#include "ShellTree/SuspendMacros.h"

#include "ShellTree/Export.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace shelltree {

class TTreeNode;
class TTreeNodes;
class TCustomTreeView;

// Orders two sibling nodes: negative, zero or positive, as for a string comparison.
using TTVCompare = int (*)(TTreeNode* Node1, TTreeNode* Node2, std::intptr_t Data);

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

    const std::string& Text() const { return FText; }
    void SetText(std::string AText);
    int ImageIndex() const { return FImageIndex; } // normal look, in the view's normal image list
    void SetImageIndex(int index);
    int SelectedIndex() const { return FSelectedIndex; } // look while selected
    void SetSelectedIndex(int index);
    // Whether the node shows an expand button; adding a child turns it on.
    bool HasChildren() const { return FFlags & HasChildrenFlag; }
    void SetHasChildren(bool value);
    bool Expanded() const { return FFlags & ExpandedFlag; }
    void SetExpanded(bool value); // Expand(false) or Collapse(false)
    bool Selected() const;
    // Whether Value is this node's parent or a node above it.
    bool HasAsParent(const TTreeNode* Value) const;

    // Opens the node when it shows an expand button: the tree view's CanExpand is asked first,
    // synchronously, and the node opens only on true and only when it then has children.
    // Recursive goes on into the children of a node that opened. CanExpand may delete nodes,
    // this one too; a recursive expansion ends at a node that its CanExpand deleted.
    void Expand(bool Recursive);
    // Closes the node, and with Recursive every node below it; nothing is asked. A selection
    // that closing the node hides moves to the node (OnChange runs), as in the native view.
    void Collapse(bool Recursive);
    // Orders the direct children with the comparison (stable; any answers are safe).
    bool CustomSort(TTVCompare SortProc, std::intptr_t Data);
    // Destroys this node (same as delete).
    void Delete();
    // Moves the node with its subtree, keeping their state, to where Mode puts it beside
    // Destination; the new parent gets its button. A Destination of another tree, or one that
    // would put the node below itself, throws std::invalid_argument and moves nothing.
    void MoveTo(TTreeNode* Destination, TNodeAttachMode Mode);

private:
    friend class TTreeNodes;

    enum : std::uint8_t { HasChildrenFlag = 1, ExpandedFlag = 2, DeletingFlag = 4 };
    using Siblings = std::vector<std::unique_ptr<TTreeNode>>;

    bool ExpandOne();                 // false when CanExpand destroyed the node
    const Siblings& Children() const; // empty for a node that never had a child
    Siblings& MySiblings() const;
    void Renumber(int from);
    void SetFlag(std::uint8_t flag, bool on);
    void Changed();
    bool NotifiesView() const;

    TTreeNodes* FOwner;
    TTreeNode* FParent = nullptr;
    std::unique_ptr<Siblings> FChildren; // owned, in order; made with the first child
    std::string FText;
    std::int32_t FIndex = -1;
    std::int32_t FImageIndex = 0;
    std::int32_t FSelectedIndex = 0;
    std::uint8_t FFlags = 0;
};

} // namespace shelltree

#include "ShellTree/RestoreMacros.h"
