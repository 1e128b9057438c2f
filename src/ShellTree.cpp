#include "ShellTree.h"

#include "BusyCursor.h"
#include "ShellTreeProcs.h"

#include "vcl/SysUtils.h"
#include "winapi/FolderViewHints.h"
#include "winapi/TextConv.h"

#include <cstring>
#include <span>
#include <vector>

namespace shelltree {

namespace {

constexpr UINT rootIconFlags = SHGFI_SYSICONINDEX | SHGFI_PIDL | SHGFI_SMALLICON;
constexpr UINT childIconFlags = SHGFI_SYSICONINDEX | SHGFI_PIDL;
constexpr UINT childOpenIconFlags = SHGFI_SYSICONINDEX | SHGFI_PIDL | SHGFI_OPENICON;

// The system image list handle that SHGetFileInfoA gives for the flags, and the item's index in
// it through index. A failed lookup leaves index 0.
DWORD_PTR iconLookup(LPCITEMIDLIST pidl, UINT flags, int& index) {
    SHFILEINFOA info;
    std::memset(&info, 0, sizeof info);
    const DWORD_PTR list =
        SHGetFileInfoA(reinterpret_cast<LPCSTR>(pidl), 0, &info, sizeof info, flags);
    index = info.iIcon;
    return list;
}

TShellNode* asShellNode(TTreeNode* node) {
    return static_cast<TShellNode*>(node);
}

// Items' BeginUpdate and EndUpdate around a scope: the view takes a node's new children as one
// range and lays them out once.
class NodesUpdate {
public:
    explicit NodesUpdate(TTreeNodes* nodes) : FNodes(nodes) { FNodes->BeginUpdate(); }
    ~NodesUpdate() { FNodes->EndUpdate(); }
    NodesUpdate(const NodesUpdate&) = delete;
    NodesUpdate& operator=(const NodesUpdate&) = delete;

private:
    TTreeNodes* FNodes;
};

} // namespace

// What the folder of a listing tells beyond IShellFolder, where it does: the sort prefixes of the
// items, in the order listed, where it gives one for every item (the sort then compares prefixes,
// and CompareShellNodes only where they tie), and which subfolder answers cost a look at an item.
class TShellTree::TListingHints {
public:
    // No folder gives no hints.
    explicit TListingHints(IShellFolder* folder) {
        if (folder)
            folder->QueryInterface(IID_IFolderViewHints, FHints.putVoid());
        FPrefixed = bool(FHints);
    }
    void AddPrefixOf(LPCITEMIDLIST item) {
        ItemSortPrefix prefix;
        if (FPrefixed && FHints->GetSortPrefix(item, &prefix) == S_OK)
            FPrefixes.push_back(prefix);
        else
            FPrefixed = false; // one item without a prefix: the comparison alone orders them all
    }
    // One per item, or none unless every item had one.
    std::span<const TNodeSortPrefix> Prefixes() const {
        return FPrefixed ? FPrefixes : std::span<const TNodeSortPrefix>();
    }
    // Whether asking the item's subfolders may wait until its node is shown.
    bool SubfoldersCostALook(LPCITEMIDLIST item) const {
        return FHints && FHints->IsSubfolderAnswerAtHand(item) == S_FALSE;
    }

private:
    ComPtr<IFolderViewHints> FHints;
    bool FPrefixed = false;
    std::vector<TNodeSortPrefix> FPrefixes;
};

TShellTree::TShellTree(TComponent* AOwner)
    : TCustomTreeView(AOwner), FRootDir("C:\\"), FRootPIDL(PIDL_DESKTOP), FOptions{TF_FOLDERS},
      FRootUsePIDL(true), FRootBuilt(false), FImagesSet(false), FAutoRefresh(false) {
    SetReadOnly(true);
    SetHideSelection(false);
    SHGetMalloc(ShellMalloc.put());
    SHGetDesktopFolder(FDesktopFolder.put());
}

TShellTree::~TShellTree() {
    // The nodes hold lists of ShellMalloc and references to folders: they go first.
    Items()->Clear();
    FRootDir.clear();
    FDesktopFolder.reset();
    FRootFolder.reset();
}

void TShellTree::Loaded() {
    TCustomTreeView::Loaded();
    RebuildTree(rrGeneral);
}

std::unique_ptr<TTreeNode> TShellTree::CreateNode() {
    return std::make_unique<TShellNode>(Items());
}

void TShellTree::SetRootUsePIDL(bool Value) {
    if (Value == FRootUsePIDL)
        return;
    FRootUsePIDL = Value;
    RebuildTree(rrGeneral);
}

void TShellTree::SetRootPIDL(TPidls Value) {
    if (Value == FRootPIDL)
        return;
    FRootPIDL = Value;
    if (FRootUsePIDL)
        RebuildTree(rrSpecialFolder);
}

void TShellTree::SetRootDir(const std::string& Value) {
    std::string normalized = NormalizeDir(Value);
    if (normalized == FRootDir)
        return;
    FRootDir = std::move(normalized);
    if (!FRootUsePIDL)
        RebuildTree(rrRootDir);
}

void TShellTree::SetOptions(TVisOptions Value) {
    if (Value == FOptions)
        return;
    FOptions = Value;
    RebuildTree(rrGeneral);
}

void TShellTree::RebuildTree(TRebuildReason Reason) {
    if (!FImagesSet)
        AssignSystemImages();
    const std::string selectedDirectory = GetDirectory();
    const std::string rootText = FRootDir;
    if (!ComponentState().Contains(csLoading))
        BuildRoot();
    if (Reason == rrRootDir)
        SetDirectory(selectedDirectory);
    // In directory mode the build wrote the shell's path of the root over the text in force;
    // re-applying the text builds once more where the two differ. A reason-2 rebuild never
    // re-applies, so rebuilds nest one level at most.
    if (Reason != rrRootDir && rootText.size() > 1)
        SetRootDir(rootText);
}

void TShellTree::AssignSystemImages() {
    PItemIDList desktop = nullptr;
    SHGetSpecialFolderLocation(Handle(), CSIDL_DESKTOP, &desktop);
    int unused = 0;
    const DWORD_PTR images = iconLookup(desktop, rootIconFlags, unused);
    FreePidl(desktop);
    SendMessage(Handle(), TVM_SETIMAGELIST, TVSIL_NORMAL, static_cast<LPARAM>(images));
    FImagesSet = true;
}

PItemIDList TShellTree::RootListToBuild() {
    PItemIDList list = nullptr;
    if (FRootUsePIDL) {
        const std::int32_t csidl = RootPIDLToCSIDL(FRootPIDL, CSIDL_DESKTOP);
        if (FAILED(SHGetSpecialFolderLocation(Handle(), csidl, &list))) {
            list = nullptr;
            SHGetSpecialFolderLocation(Handle(), CSIDL_DESKTOP, &list);
        }
    } else if (!PathToPidl(FRootDir, list)) {
        PathToPidl("C:\\", list);
    }
    return list;
}

void TShellTree::BuildRoot() {
    PItemIDList list = RootListToBuild();
    Items()->Clear();
    if (!list) {
        // Neither the root nor its fall-back exists: the tree stays empty.
        FRootFolder.reset();
        return;
    }
    int icon = 0;
    iconLookup(list, rootIconFlags, icon);
    TShellNode* root = asShellNode(Items()->Add(nullptr, std::string()));
    root->SetImageIndex(icon);
    root->SetSelectedIndex(icon);
    BindFolder(FDesktopFolder.get(), list, FRootFolder);
    InitNode(root, nullptr, FRootFolder.get(), list);
    root->SetText(GetDisplayName(FDesktopFolder.get(), list));
    root->SetHasChildren(true);
    FRootBuilt = true;
    root->Expand(false);
    // Taken before the selection: an OnChange handler may rebuild the tree and free the list.
    const std::string rootPath = FRootUsePIDL ? std::string() : PidlToPath(list);
    const unsigned build = ++FBuilds;
    SetSelected(root);
    // A handler that built another root has written that root's path already; a root whose path
    // cannot be had keeps the text that named it.
    if (!FRootUsePIDL && build == FBuilds && !rootPath.empty())
        FRootDir = rootPath;
}

bool TShellTree::PathToPidl(const std::string& Path, PItemIDList& Pidl) {
    // The whole text, however long: a shortened one would name another directory.
    std::u16string wide = AnsiToWide(NormalizeDir(Path));
    ULONG eaten = static_cast<ULONG>(wide.size());
    return FDesktopFolder->ParseDisplayName(Handle(), nullptr, wide.data(), &eaten, &Pidl,
                                            nullptr) == S_OK;
}

void TShellTree::InitNode(TShellNode* Node, TShellNode* ParentNode, IShellFolder* Folder,
                          PItemIDList Pidl) {
    Node->Info = TNodeInfo{};
    Node->Info.ShellFolder = ComPtr<IShellFolder>(Folder);
    Node->Info.RelPidl = Pidl;
    Node->Info.AbsPidl = Node->Parent() ? MakeAbsolutePidl(ParentNode, Pidl) : Pidl;
}

void TShellTree::DecideHasChildren(TTreeNode* Node) {
    auto* node = asShellNode(Node);
    const auto* parent = asShellNode(node->Parent());
    // Only a listed child is left undecided: its parent's folder listed it.
    node->SetHasChildren(HasSubFolders(parent->Info.ShellFolder.get(), node->Info.RelPidl));
}

bool TShellTree::OpensInRecursiveExpand(TTreeNode* Node) {
    const auto* node = asShellNode(Node);
    const auto* parent = asShellNode(node->Parent());
    if (!parent || !parent->Info.ShellFolder)
        return true;
    SFGAOF attributes = SFGAO_LINK;
    LPCITEMIDLIST items[] = {node->Info.RelPidl};
    return FAILED(parent->Info.ShellFolder->GetAttributesOf(1, items, &attributes)) ||
           !(attributes & SFGAO_LINK);
}

bool TShellTree::CanExpand(TTreeNode* Node) {
    auto* node = asShellNode(Node);
    if (!node->Info.Populated) {
        // Followed before it is read, so that no change falls between the listing and the watch.
        FollowChanges(node);
        PopulateNode(node);
        node->Info.Populated = true;
    } else if (FAutoRefresh && !node->Changes.Registered()) {
        CatchUp(node);
    }
    return ComponentState().Contains(csDesigning) ? FRootBuilt : true;
}

void TShellTree::Delete(TTreeNode*) {
    if (Items()->Count() == 0)
        FRootFolder.reset();
}

SHCONTF TShellTree::ListingFlags(const TShellNode* Node) const {
    SHCONTF flags = 0;
    if (Node->Info.RelPidl && FOptions.Contains(TF_FOLDERS))
        flags |= SHCONTF_FOLDERS;
    if (FOptions.Contains(TF_NONFOLDERS))
        flags |= SHCONTF_NONFOLDERS;
    if (FOptions.Contains(TF_HIDDEN))
        flags |= SHCONTF_INCLUDEHIDDEN;
    return flags;
}

// The first reading of a folder. Without AutoRefresh and Refresh it is the only one: the children
// it adds stay as they are until the tree is rebuilt; with them, ReadAgain and the merges of
// ShellTreeChanges.cpp add, move and take out children afterwards.
void TShellTree::PopulateNode(TShellNode* Node) {
    const ComPtr<IShellFolder> folder = Node->Info.ShellFolder;
    BusyCursorWhileSlow busy;
    const NodesUpdate update(Items());
    TListingHints hints(folder.get());
    if (folder) {
        ComPtr<IEnumIDList> items;
        if (SUCCEEDED(folder->EnumObjects(Handle(), ListingFlags(Node), items.put()))) {
            int added = 0;
            PItemIDList item = nullptr;
            ULONG fetched = 0;
            while (items && items->Next(1, &item, &fetched) == S_OK && item) {
                AddShellNode(Node, item, hints);
                hints.AddPrefixOf(item); // the node owns it now
                item = nullptr;
                ++added;
                busy.Check();
            }
            if (added == 0)
                Node->SetHasChildren(false);
        }
    }
    busy.Check();
    Node->CustomSort(CompareShellNodes, 0, hints.Prefixes());
}

void TShellTree::ReconsiderHasChildren(TShellNode* Node) {
    IShellFolder* folder = asShellNode(Node->Parent())->Info.ShellFolder.get();
    if (TListingHints(folder).SubfoldersCostALook(Node->Info.RelPidl)) {
        // As a listing leaves it: a button until the row is drawn, decided then.
        Node->SetHasChildren(true);
        Node->LeaveHasChildrenUndecided();
    } else {
        Node->SetHasChildren(HasSubFolders(folder, Node->Info.RelPidl));
    }
}

void TShellTree::AddLateShellNode(TShellNode* ParentNode, PItemIDList Item, TTreeNode* Before) {
    AddShellNode(ParentNode, Item, TListingHints(ParentNode->Info.ShellFolder.get()), Before);
}

void TShellTree::AddLateShellNodesAndSort(TShellNode* Node,
                                          const std::vector<PItemIDList>& NewItems) {
    BusyCursorWhileSlow busy;
    const NodesUpdate update(Items());
    TListingHints hints(Node->Info.ShellFolder.get());
    for (TTreeNode* child = Node->getFirstChild(); child; child = child->getNextSibling())
        hints.AddPrefixOf(asShellNode(child)->Info.RelPidl);
    for (PItemIDList item : NewItems) {
        AddShellNode(Node, item, hints);
        hints.AddPrefixOf(item);
        busy.Check();
    }
    Node->CustomSort(CompareShellNodes, 0, hints.Prefixes());
}

void TShellTree::AddShellNode(TShellNode* ParentNode, PItemIDList Item, const TListingHints& Hints,
                              TTreeNode* Before) {
    const ComPtr<IShellFolder> folder = ParentNode->Info.ShellFolder;
    const std::string name = GetDisplayName(folder.get(), Item);
    TShellNode* node = asShellNode(Before ? ParentNode->Owner()->Insert(Before, name)
                                          : ParentNode->Owner()->AddChild(ParentNode, name));
    InitNode(node, ParentNode, nullptr, Item);
    if (Hints.SubfoldersCostALook(Item))
        node->LeaveHasChildrenUndecided(); // DecideHasChildren asks, once the node is shown
    else
        node->SetHasChildren(HasSubFolders(folder.get(), Item));
    folder->BindToObject(Item, nullptr, IID_IShellFolder, node->Info.ShellFolder.putVoid());
    AssignChildIcons(node);
}

void TShellTree::AssignChildIcons(TShellNode* Node) {
    int icon = 0;
    iconLookup(Node->Info.AbsPidl, childIconFlags, icon);
    Node->SetImageIndex(icon);
    iconLookup(Node->Info.AbsPidl, childOpenIconFlags, icon);
    Node->SetSelectedIndex(icon);
}

std::string TShellTree::GetDirectory() const {
    const auto* selected = static_cast<const TShellNode*>(Selected());
    if (!selected || ItemIDCount(selected->Info.AbsPidl) == 0)
        return std::string();
    return PidlToPath(selected->Info.AbsPidl);
}

void TShellTree::SetDirectory(const std::string& Value) {
    const std::string directory = NormalizeDir(Value);
    if (directory == GetDirectory())
        return;
    if (ComponentState().Contains(csReading))
        return;
    PItemIDList target = nullptr;
    PathToPidl(directory, target);
    SelectPidl(target);
    FreePidl(target);
}

void TShellTree::SelectPidl(LPCITEMIDLIST Target) {
    TShellNode* node = asShellNode(Items()->GetFirstNode());
    if (!node) {
        Beep();
        return;
    }
    std::int32_t have = ItemIDCount(node->Info.AbsPidl);
    const std::int32_t want = ItemIDCount(Target);
    while (want > have) {
        node->Expand(false);
        if (!FindChildNode(node, Target, have))
            break;
        ++have;
    }
    if (want == have)
        SetSelected(node);
}

const TClassInfo& TShellTree::StaticClassInfo() {
    static const TClassInfo info = [] {
        TClassInfo c("TShellTree", &TCustomTreeView::StaticClassInfo(),
                     &TClassInfo::Construct<TShellTree>);
        c.Enumeration("Align", &TControl::SetAlign, &TControl::Align, AlignNames())
            .Property("RootUsePIDL", &TShellTree::SetRootUsePIDL, &TShellTree::RootUsePIDL)
            .Enumeration("RootPIDL", &TShellTree::SetRootPIDL, &TShellTree::RootPIDL, TPidlsNames)
            .Property("RootDir", &TShellTree::SetRootDir, &TShellTree::RootDir)
            .Set("Options", &TShellTree::SetOptions, &TShellTree::Options, TVisOptionNames)
            .Event("OnChange", &TCustomTreeView::SetOnChange, &TCustomTreeView::OnChange)
            .Property("Directory", &TShellTree::SetDirectory, &TShellTree::GetDirectory)
            .Property("AutoRefresh", &TShellTree::SetAutoRefresh, &TShellTree::AutoRefresh);
        return c;
    }();
    return info;
}

} // namespace shelltree
