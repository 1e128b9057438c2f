// The tree view: a node collection shown in a native tree window that reads the nodes
// themselves. Expansion asks CanExpand first, from code, mouse and keyboard alike.
#pragma once

#include "ShellTree/SuspendMacros.h"

#include "ShellTree/Export.h"
#include "ShellTree/vcl/TreeNodes.h"
#include "ShellTree/vcl/WinControl.h"

#include "ShellTree/winapi/CommCtrl.h"

#include <functional>
#include <memory>

namespace shelltree {

using TTVChangedEvent = std::function<void(TObject* Sender, TTreeNode* Node)>;

class TTreeViewPeer;

class SHELLTREE_EXPORT TCustomTreeView : public TWinControl {
public:
    explicit TCustomTreeView(TComponent* AOwner);
    ~TCustomTreeView() override; // destroys every node

    TTreeNodes* Items() const { return FItems.get(); }

    TTreeNode* Selected() const { return FSelected; }
    // Selects the node (nullptr: none); OnChange runs before this returns when the selection
    // changed, and only then.
    void SetSelected(TTreeNode* Node);

    bool ReadOnly() const { return FReadOnly; } // no editing of labels in place
    void SetReadOnly(bool value);
    bool HideSelection() const { return FHideSelection; } // no selection mark without focus
    void SetHideSelection(bool value);

    const TTVChangedEvent& OnChange() const { return FOnChange; }
    void SetOnChange(TTVChangedEvent handler) { FOnChange = std::move(handler); }

    // The normal image list, set through TVM_SETIMAGELIST.
    HIMAGELIST Images() const { return FImages; }

    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
    static const TClassInfo& StaticClassInfo();

protected:
    // The only node factory: every node of the tree is made here. The node is linked in by Items.
    virtual std::unique_ptr<TTreeNode> CreateNode();
    // Asked before every expansion of a node; the node opens only on true.
    virtual bool CanExpand(TTreeNode* Node);
    // Asked of each node below the one a recursive expansion began at, before CanExpand: false
    // leaves the node as it is and the walk goes past it. This one lets every node open.
    virtual bool OpensInRecursiveExpand(TTreeNode* Node);
    // Runs OnChange.
    virtual void Change(TTreeNode* Node);
    // Decides the button of a node left undecided (TTreeNode::LeaveHasChildrenUndecided) with
    // SetHasChildren; this one gives it a button.
    virtual void DecideHasChildren(TTreeNode* Node);
    // Told as a node leaves the tree, once the part of it that a derived node class adds is gone:
    // only what TTreeNode holds may be read.
    virtual void Delete(TTreeNode* Node);

    LRESULT WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) override;
    std::unique_ptr<TWidgetPeer> CreatePeer(TPeerFactory& peers, TWidgetPeer* parent) override;
    void PeerCreated() override;
    void PeerDestroying() override;

private:
    friend class TTreeNode;
    friend class TTreeNodes;

    TTreeViewPeer* TreePeer() const { return FTreePeer; }
    void NodeRemoved(TTreeNode* Node); // the node is leaving: drop it from the selection

    std::unique_ptr<TTreeNodes> FItems;
    TTreeNode* FSelected = nullptr;
    TTreeViewPeer* FTreePeer = nullptr; // part of the peer, which TControl owns
    HIMAGELIST FImages = nullptr;
    bool FReadOnly = false;
    bool FHideSelection = true;
    TTVChangedEvent FOnChange;
};

} // namespace shelltree

#include "ShellTree/RestoreMacros.h"
