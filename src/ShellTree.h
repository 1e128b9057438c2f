// TShellTree: a tree view of the shell namespace below one root, filled lazily. The root is a
// special folder (RootPIDL, while RootUsePIDL) or a directory (RootDir); Options says what a
// listing shows; Directory reads the selected node's path and selects a node by its path.
#pragma once

#include "ShellTree/SuspendMacros.h"

#include "ShellTree/Export.h"
#include "ShellTree/ShellTreeTypes.h"

#include "ShellTree/vcl/ComCtrls.h"

#include <cstdint>
#include <string>

namespace shelltree {

class SHELLTREE_EXPORT TShellTree : public TCustomTreeView {
public:
    // Fetches the shell allocator into ShellMalloc and the desktop folder; makes no window and
    // no node: a control that is never loaded and never set shows an empty tree.
    explicit TShellTree(TComponent* AOwner);
    // The base destroys every node first; then the control's own references go.
    ~TShellTree() override;

    bool RootUsePIDL() const { return FRootUsePIDL; }
    // Each setter does nothing for the current value; a change rebuilds the tree when it
    // concerns the mode in force, and is only stored otherwise.
    void SetRootUsePIDL(bool Value);
    TPidls RootPIDL() const { return FRootPIDL; }
    void SetRootPIDL(TPidls Value);
    const std::string& RootDir() const { return FRootDir; }
    // Stores the text as NormalizeDir gives it, so RootDir always names a directory that
    // existed when it was set; the comparison is byte for byte.
    void SetRootDir(const std::string& Value);
    TVisOptions Options() const { return FOptions; }
    void SetOptions(TVisOptions Value);

    // The selected node's file-system path; empty without a selection, for the desktop and for
    // an item that has no path.
    std::string GetDirectory() const;
    // Walks from the root to the existing directory at or above Value, opening every node on
    // the way, and selects the node reached when the walk gets to the path's depth; otherwise
    // the selection stays. Ignored while a form resource is read; beeps on an empty tree.
    void SetDirectory(const std::string& Value);

    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
    // A form resource makes a tree where its form has a field of this class; a program whose
    // resource names one without a field registers the class first (RegisterClass).
    static const TClassInfo& StaticClassInfo();

protected:
    void Loaded() override;
    std::unique_ptr<TTreeNode> CreateNode() override;
    // Reads the node's children on its first expansion; in a designer, expansions wait until a
    // root has been built.
    bool CanExpand(TTreeNode* Node) override;
    // Asks the parent's folder whether a child it listed has subfolders, once the child is shown
    // or its button read.
    void DecideHasChildren(TTreeNode* Node) override;
    // The root's folder goes with the last node, and what it learnt of its children with it.
    void Delete(TTreeNode* Node) override;

private:
    enum TRebuildReason : std::uint8_t { rrGeneral = 0, rrSpecialFolder = 1, rrRootDir = 2 };

    void RebuildTree(TRebuildReason Reason);
    void AssignSystemImages();
    void BuildRoot();
    // The absolute list of the existing directory at or above Path, a new list that the caller
    // owns; false, with Pidl left alone, when the desktop does not parse it.
    bool PathToPidl(const std::string& Path, PItemIDList& Pidl);
    // The root's absolute list in either mode, with its fall-backs: a new list that the caller
    // owns; nil when none is had.
    PItemIDList RootListToBuild();
    // Fills a new node's record: the node takes Pidl over, and a reference of its own to the lent
    // Folder.
    void InitNode(TShellNode* Node, TShellNode* ParentNode, IShellFolder* Folder, PItemIDList Pidl);
    // What a listing's folder tells beyond IShellFolder (ShellTree.cpp).
    class TListingHints;
    void PopulateNode(TShellNode* Node);
    // Adds the child of one item that ParentNode's folder listed; the child takes Item over. A
    // button that costs a look at the item is left to DecideHasChildren.
    void AddShellNode(TShellNode* ParentNode, PItemIDList Item, const TListingHints& Hints);
    // Target is lent for the call.
    void SelectPidl(LPCITEMIDLIST Target);

    std::string FRootDir;
    TPidls FRootPIDL;
    TVisOptions FOptions;
    bool FRootUsePIDL;
    bool FRootBuilt;                     // a root has been built once; never cleared
    bool FImagesSet;                     // the system image list is attached; never cleared
    unsigned FBuilds = 0;                // roots built so far: tells a build it was replaced
    ComPtr<IShellFolder> FDesktopFolder; // parses paths, names and binds the root
    ComPtr<IShellFolder> FRootFolder;    // the root node's folder, shared with the node
};

} // namespace shelltree

#include "ShellTree/RestoreMacros.h"
