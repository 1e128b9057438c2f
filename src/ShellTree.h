// TShellTree: a tree view of the shell namespace below one root, filled lazily. The root is a
// special folder (RootPIDL, while RootUsePIDL) or a directory (RootDir); Options says what a
// listing shows; Directory reads the selected node's path and selects a node by its path.
// AutoRefresh makes the open folders follow the changes the namespace reports; Refresh (F5 in
// the tree) reads them all again. Either merges what changed into the nodes that exist, so the
// user's expansion and selection stay.
#pragma once

#include "ShellTree/SuspendMacros.h"

#include "ShellTree/Export.h"
#include "ShellTree/ShellTreeTypes.h"

#include "ShellTree/vcl/ComCtrls.h"

#include <cstdint>
#include <string>
#include <vector>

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

    bool AutoRefresh() const { return FAutoRefresh; }
    // On, every folder the tree has read is followed: the changes the namespace reports are
    // merged in as they come, and a folder it cannot follow is read again whenever it is opened.
    // Turned on at run time, the folders read so far are read again first. Off (the default), a
    // folder is read once until the tree is rebuilt.
    void SetAutoRefresh(bool Value);
    // Reads every folder the tree has read again and merges what changed into the nodes: new
    // items at their place, gone ones taken out, names, icons and buttons brought up to date.
    // When the selected node goes, its nearest remaining ancestor is selected (OnChange runs);
    // a root that has gone is built again from its setting, as a rebuild does.
    void Refresh();

    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
    // A form resource makes a tree where its form has a field of this class; a program whose
    // resource names one without a field registers the class first (RegisterClass).
    static const TClassInfo& StaticClassInfo();

protected:
    void Loaded() override;
    // The namespace's change messages, and F5.
    LRESULT WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) override;
    std::unique_ptr<TTreeNode> CreateNode() override;
    // Reads the node's children on its first expansion; in a designer, expansions wait until a
    // root has been built.
    bool CanExpand(TTreeNode* Node) override;
    // A recursive expansion ("*", Expand(true)) goes past a symbolic link to a folder, as a walk
    // of the file system does: the folder is walked where it lies, and the link opens when asked.
    // Links can reach much of the machine again (from /proc and /sys) in more ways than any walk
    // could end.
    bool OpensInRecursiveExpand(TTreeNode* Node) override;
    // Asks the parent's folder whether a child it listed has subfolders, once the child is shown
    // or its button read.
    void DecideHasChildren(TTreeNode* Node) override;
    // The root's folder goes with the last node, and what it learnt of its children with it.
    void Delete(TTreeNode* Node) override;

private:
    enum TRebuildReason : std::uint8_t { rrGeneral = 0, rrSpecialFolder = 1, rrRootDir = 2 };
    class TSelectionKeeper;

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
    // Adds the child of one item that ParentNode's folder listed, just before Before (nil: as the
    // last child); the child takes Item over. A button that costs a look at the item is left to
    // DecideHasChildren.
    void AddShellNode(TShellNode* ParentNode, PItemIDList Item, const TListingHints& Hints,
                      TTreeNode* Before = nullptr);
    // The same for an item that came after the folder was listed, where the listing's hints are
    // no longer at hand.
    void AddLateShellNode(TShellNode* ParentNode, PItemIDList Item, TTreeNode* Before);
    // Adds a child for each of many items that came after the listing (taken over), then sorts
    // the children once, as a listing does.
    void AddLateShellNodesAndSort(TShellNode* Node, const std::vector<PItemIDList>& NewItems);
    // The button of a child that was listed and not read, asked again, or left to be decided when
    // its row is drawn where asking costs a look at the item.
    void ReconsiderHasChildren(TShellNode* Node);
    // The two icon indexes of a child, as the shell gives them for its absolute list.
    void AssignChildIcons(TShellNode* Node);
    // What a listing of the node's folder asks for, as Options stand now.
    SHCONTF ListingFlags(const TShellNode* Node) const;
    // Target is lent for the call.
    void SelectPidl(LPCITEMIDLIST Target);

    // Following changes (ShellTreeChanges.cpp).
    // Registers the node's folder while AutoRefresh is on (ends its registration while it is
    // off); false when it is not followed.
    bool FollowChanges(TShellNode* Node);
    // A populated folder that is not followed is read again as it opens, following it if it can.
    void CatchUp(TShellNode* Node);
    // Merges a message's changes (lent for the call) into the nodes.
    void MergeChanges(const SHChangeNotifyEvent* Events, int Count);
    // Merges one change; false when the root has gone and the tree must be built again.
    bool MergeChange(const SHChangeNotifyEvent& Event, TSelectionKeeper& Keeper);
    // The node of an absolute list's first Depth items, when every node down to it exists; nil
    // otherwise.
    TShellNode* NodeOfList(LPCITEMIDLIST List, std::int32_t Depth) const;
    // The node of the folder that holds the last item of an absolute list, when it exists and
    // its children have been read; nil otherwise.
    TShellNode* PopulatedParentOf(LPCITEMIDLIST List) const;
    // Whether the root stands at or below the item of an absolute list.
    bool RootIsAtOrBelow(LPCITEMIDLIST List) const;
    // Whether a listing of the folder's node would show the item.
    bool ListingShows(TShellNode* Folder, LPCITEMIDLIST Item) const;
    // The item of Folder named by the last item of List has come or changed: a child for it at
    // its place, or the child brought up to date.
    void ItemCame(TShellNode* Folder, LPCITEMIDLIST List, TSelectionKeeper& Keeper);
    void RemoveNode(TShellNode* Node, TSelectionKeeper& Keeper);
    // Node (a child of some folder) is now the last item of NewList in NewFolder: it moves there
    // with its subtree, or goes when NewFolder's listing would not show it.
    void RenameNode(TShellNode* Node, TShellNode* NewFolder, LPCITEMIDLIST NewList,
                    TSelectionKeeper& Keeper);
    // The lists and folders of Node's subtree made again from its parent's, after a move.
    void RebaseSubtree(TShellNode* Node);
    // The text, icons and button of a child, as its folder gives them now.
    void UpdateNode(TShellNode* Node);
    // Reads the folder of a populated node again and merges the new listing into its children;
    // UpdateKept brings the children that stay up to date as well.
    void ReadAgain(TShellNode* Node, bool UpdateKept, TSelectionKeeper& Keeper);
    // Takes the Gone children out of Folder and adds a child for each of the Fresh items (taken
    // over; one already there is given back), each where the folder's order puts it.
    void MergeChildren(TShellNode* Folder, std::vector<PItemIDList> Fresh,
                       const std::vector<TShellNode*>& Gone, TSelectionKeeper& Keeper);
    // Merges a run of items that came and went in one folder, told one after another.
    void MergeRun(TShellNode* Folder, const std::vector<const SHChangeNotifyEvent*>& Run,
                  TSelectionKeeper& Keeper);

    std::string FRootDir;
    TPidls FRootPIDL;
    TVisOptions FOptions;
    bool FRootUsePIDL;
    bool FRootBuilt;                     // a root has been built once; never cleared
    bool FImagesSet;                     // the system image list is attached; never cleared
    bool FAutoRefresh;                   // the tree follows the changes of its folders
    unsigned FBuilds = 0;                // roots built so far: tells a build it was replaced
    ComPtr<IShellFolder> FDesktopFolder; // parses paths, names and binds the root
    ComPtr<IShellFolder> FRootFolder;    // the root node's folder, shared with the node
};

} // namespace shelltree

#include "ShellTree/RestoreMacros.h"
