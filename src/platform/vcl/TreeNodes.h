// The node collection of a tree view: adds nodes through the view's CreateNode and owns the
// top-level nodes (each node owns its children).
#pragma once

#include "ShellTree/SuspendMacros.h"

#include "ShellTree/Export.h"
#include "ShellTree/vcl/TreeNode.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace shelltree {

class SHELLTREE_EXPORT TTreeNodes {
public:
    explicit TTreeNodes(TCustomTreeView* AOwner) : FOwner(AOwner) {}
    TTreeNodes(const TTreeNodes&) = delete;
    TTreeNodes& operator=(const TTreeNodes&) = delete;
    ~TTreeNodes(); // destroys every node

    TCustomTreeView* Owner() const { return FOwner; }
    int Count() const { return FCount; } // every node of the tree

    // Bracket a batch of changes, nested: the view may take the children added meanwhile as one
    // range per parent, laid out once, when the outermost bracket closes.
    void BeginUpdate();
    void EndUpdate();
    bool Updating() const { return FUpdateCount > 0; }

    // Destroys every node; the selection becomes empty without an OnChange.
    void Clear();
    // A new last node at Sibling's level (top level for nullptr). A node of another tree as
    // Sibling or Parent throws std::invalid_argument and adds nothing.
    TTreeNode* Add(TTreeNode* Sibling, const std::string& S);
    // A new last child of Parent (top level for nullptr).
    TTreeNode* AddChild(TTreeNode* Parent, const std::string& S);
    // A new node just before Sibling, at its level (a new last top-level node for nullptr).
    TTreeNode* Insert(TTreeNode* Sibling, const std::string& S);
    TTreeNode* GetFirstNode() const {
        return FTopLevel.empty() ? nullptr : FTopLevel.front().get();
    }
    void Delete(TTreeNode* Node) { delete Node; }

    int TopLevelCount() const { return static_cast<int>(FTopLevel.size()); }
    TTreeNode* TopLevelItem(int index) const {
        return FTopLevel.at(static_cast<std::size_t>(index)).get();
    }

private:
    friend class TTreeNode;

    // Learns whether its node is destroyed while it lives: a hook the node calls (CanExpand)
    // may delete the node, even clear the whole tree.
    class TNodeWatch {
    public:
        explicit TNodeWatch(TTreeNode* node);
        ~TNodeWatch();
        TNodeWatch(const TNodeWatch&) = delete;
        TNodeWatch& operator=(const TNodeWatch&) = delete;
        bool Gone() const { return !FNode; }

    private:
        friend class TTreeNodes;
        TTreeNodes& FNodes;
        TTreeNode* FNode; // nullptr once destroyed
    };

    // A new child of Parent just before Before, one of its children (nullptr: the last).
    TTreeNode* InternalAdd(TTreeNode* Parent, TTreeNode* Before, const std::string& S);
    void NodeDestroyed(TTreeNode* Node); // tells the watches of the node

    TCustomTreeView* FOwner;
    std::vector<std::unique_ptr<TTreeNode>> FTopLevel;
    std::vector<TNodeWatch*> FWatches; // live watches, the newest last
    int FCount = 0;
    int FUpdateCount = 0;
    bool FClearing = false;
};

} // namespace shelltree

#include "ShellTree/RestoreMacros.h"
