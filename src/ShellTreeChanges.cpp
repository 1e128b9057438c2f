// Following what changes in the folders a shell tree has read: the namespace's change messages
// merged into the nodes while AutoRefresh is on, Refresh and F5, and the folders read again.
//
// A merge uses only the tree view's node operations (insert a child at its place, delete a node,
// move one, change its text, images and button), so every node that stays keeps its expansion
// and the view its rows. Children are found in their folder's order by halving, so a change of
// one item costs about log n comparisons in a folder of n children, and reading a folder again
// compares its new listing with the children it has instead of making them anew.
#include "ShellTree.h"

#include "BusyCursor.h"
#include "ShellTreeProcs.h"

#include "vcl/SysUtils.h"

#include <climits>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace shelltree {

namespace {

// The message that brings the namespace's changes to the tree's window.
constexpr UINT wmShellChanges = WM_USER + 1;

TShellNode* asShellNode(TTreeNode* node) {
    return static_cast<TShellNode*>(node);
}

// The bytes of a list's first item, its count included: the key of a child among its siblings.
std::string_view firstItemBytes(LPCITEMIDLIST list) {
    const auto* bytes = reinterpret_cast<const char*>(list);
    const auto count =
        static_cast<std::size_t>(static_cast<BYTE>(bytes[0]) | static_cast<BYTE>(bytes[1]) << 8);
    return {bytes, count};
}

bool isItemThatCame(LONG event) {
    return event == SHCNE_CREATE || event == SHCNE_MKDIR;
}

bool isItemThatWent(LONG event) {
    return event == SHCNE_DELETE || event == SHCNE_RMDIR;
}

// The bytes of a list's items but the last: the folder of the item it names.
std::string_view folderBytesOf(LPCITEMIDLIST list) {
    return {reinterpret_cast<const char*>(list), static_cast<std::size_t>(ParentListSize(list))};
}

// The end of the run of items that came or went in one folder, one after another, from first.
int endOfRun(const SHChangeNotifyEvent* events, int first, int count) {
    const auto inRun = [](const SHChangeNotifyEvent& e) {
        return e.pidl1 && (isItemThatCame(e.lEvent) || isItemThatWent(e.lEvent));
    };
    if (!inRun(events[first]))
        return first + 1;
    const std::string_view folder = folderBytesOf(events[first].pidl1);
    int end = first + 1;
    while (end < count && inRun(events[end]) && folderBytesOf(events[end].pidl1) == folder)
        ++end;
    return end;
}

// Changes of one folder beyond which merging them one by one, each moving the children after it,
// costs more than one sort of all the children.
constexpr std::size_t manyChanges = 1024;

// Puts the children in the set after all others, keeping the order of each (the sort is stable).
int compareGoneLast(TTreeNode* Node1, TTreeNode* Node2, std::intptr_t Data) {
    const auto& gone = *reinterpret_cast<const std::unordered_set<const TTreeNode*>*>(Data);
    const bool first = gone.contains(Node1), second = gone.contains(Node2);
    return first == second ? 0 : first ? 1 : -1;
}

} // namespace

// Keeps the user's place while nodes go: as each node goes, the nearest ancestor of the selected
// node that stays is noted, and selected once the change is over, so that OnChange runs once,
// when the nodes are whole again.
class TShellTree::TSelectionKeeper {
public:
    explicit TSelectionKeeper(TShellTree& Tree) : FTree(Tree), FPlace(Tree.Selected()) {}

    void NodeGoing(const TTreeNode* Node) {
        if (FPlace && (FPlace == Node || FPlace->HasAsParent(Node)))
            FPlace = Node->Parent();
    }
    // Selects the place noted when the selection went with its node.
    void Finish() {
        if (FPlace && !FTree.Selected())
            FTree.SetSelected(FPlace);
    }

private:
    TShellTree& FTree;
    TTreeNode* FPlace;
};

void TShellTree::SetAutoRefresh(bool Value) {
    if (Value == FAutoRefresh)
        return;
    FAutoRefresh = Value;
    if (Value) {
        Refresh(); // follows every folder read so far, then shows what changed meanwhile
        return;
    }
    std::vector<TTreeNode*> pending;
    if (TTreeNode* root = Items()->GetFirstNode())
        pending.push_back(root);
    while (!pending.empty()) {
        auto* node = asShellNode(pending.back());
        pending.pop_back();
        node->Changes.Reset();
        for (TTreeNode* child = node->getFirstChild(); child; child = child->getNextSibling())
            pending.push_back(child);
    }
}

void TShellTree::Refresh() {
    TShellNode* root = asShellNode(Items()->GetFirstNode());
    if (!root)
        return;
    const std::string rootPath = PidlToPath(root->Info.AbsPidl);
    if (!rootPath.empty() && !DirectoryExists(rootPath)) {
        RebuildTree(rrGeneral);
        return;
    }
    TSelectionKeeper keeper(*this);
    // Top down: reading a folder again changes only its own children, which are visited after it.
    std::vector<TShellNode*> pending{root};
    while (!pending.empty()) {
        TShellNode* node = pending.back();
        pending.pop_back();
        if (!node->Info.Populated)
            continue;
        FollowChanges(node);
        ReadAgain(node, true, keeper);
        for (TTreeNode* child = node->getFirstChild(); child; child = child->getNextSibling())
            pending.push_back(asShellNode(child));
    }
    keeper.Finish();
}

LRESULT TShellTree::WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
    if (Msg == wmShellChanges) {
        if (LParam > 0 && LParam <= INT_MAX)
            MergeChanges(reinterpret_cast<const SHChangeNotifyEvent*>(WParam),
                         static_cast<int>(LParam));
        return 0;
    }
    if (Msg == WM_KEYDOWN && WParam == VK_F5) {
        Refresh();
        return 0;
    }
    return TCustomTreeView::WndProc(Msg, WParam, LParam);
}

bool TShellTree::FollowChanges(TShellNode* Node) {
    if (!FAutoRefresh || !Node->Info.ShellFolder) {
        Node->Changes.Reset();
        return false;
    }
    return Node->Changes.Register(Handle(), wmShellChanges, Node->Info.AbsPidl);
}

void TShellTree::CatchUp(TShellNode* Node) {
    TSelectionKeeper keeper(*this);
    FollowChanges(Node);
    ReadAgain(Node, false, keeper);
    keeper.Finish();
}

void TShellTree::MergeChanges(const SHChangeNotifyEvent* Events, int Count) {
    if (!FAutoRefresh || !Events || !Items()->GetFirstNode())
        return;
    TSelectionKeeper keeper(*this);
    for (int i = 0; i < Count;) {
        const int end = endOfRun(Events, i, Count);
        TShellNode* folder = end - i > 1 ? PopulatedParentOf(Events[i].pidl1) : nullptr;
        if (folder) {
            // No item of a folder the tree holds is the root or above it.
            std::vector<const SHChangeNotifyEvent*> run;
            for (int j = i; j < end; ++j)
                run.push_back(&Events[j]);
            MergeRun(folder, run, keeper);
            i = end;
            continue;
        }
        if (!MergeChange(Events[i], keeper)) {
            // The new root is selected, as after any rebuild.
            RebuildTree(rrGeneral);
            return;
        }
        ++i;
    }
    keeper.Finish();
}

bool TShellTree::MergeChange(const SHChangeNotifyEvent& Event, TSelectionKeeper& Keeper) {
    if (!Event.pidl1)
        return true;
    const std::int32_t depth = ItemIDCount(Event.pidl1);
    switch (Event.lEvent) {
    case SHCNE_UPDATEDIR:
        if (TShellNode* node = NodeOfList(Event.pidl1, depth); node && node->Info.Populated)
            ReadAgain(node, false, Keeper);
        return true;
    case SHCNE_CREATE:
    case SHCNE_MKDIR:
    case SHCNE_ATTRIBUTES:
        if (TShellNode* folder = PopulatedParentOf(Event.pidl1))
            ItemCame(folder, Event.pidl1, Keeper);
        return true;
    case SHCNE_DELETE:
    case SHCNE_RMDIR:
        if (RootIsAtOrBelow(Event.pidl1))
            return false;
        if (TShellNode* node = NodeOfList(Event.pidl1, depth))
            RemoveNode(node, Keeper);
        return true;
    case SHCNE_RENAMEITEM:
    case SHCNE_RENAMEFOLDER: {
        if (RootIsAtOrBelow(Event.pidl1))
            return false;
        TShellNode* node = NodeOfList(Event.pidl1, depth);
        TShellNode* folder = Event.pidl2 ? PopulatedParentOf(Event.pidl2) : nullptr;
        if (node && folder)
            RenameNode(node, folder, Event.pidl2, Keeper);
        else if (node)
            RemoveNode(node, Keeper); // gone to where the tree shows nothing
        else if (folder)
            ItemCame(folder, Event.pidl2, Keeper);
        return true;
    }
    default:
        return true;
    }
}

TShellNode* TShellTree::NodeOfList(LPCITEMIDLIST List, std::int32_t Depth) const {
    TShellNode* node = asShellNode(Items()->GetFirstNode());
    if (!node || !List)
        return nullptr;
    const std::int32_t rootDepth = ItemIDCount(node->Info.AbsPidl);
    if (Depth < rootDepth || !IsListPrefix(node->Info.AbsPidl, List))
        return nullptr;
    for (std::int32_t level = rootDepth; level < Depth && node; ++level)
        node = node->Info.Populated ? FindChildPlace(node, TOneItemList(List, level).get()).Child
                                    : nullptr;
    return node;
}

TShellNode* TShellTree::PopulatedParentOf(LPCITEMIDLIST List) const {
    const std::int32_t depth = ItemIDCount(List);
    TShellNode* folder = depth > 0 ? NodeOfList(List, depth - 1) : nullptr;
    return folder && folder->Info.Populated ? folder : nullptr;
}

bool TShellTree::RootIsAtOrBelow(LPCITEMIDLIST List) const {
    const TShellNode* root = asShellNode(Items()->GetFirstNode());
    return root && IsListPrefix(List, root->Info.AbsPidl);
}

bool TShellTree::ListingShows(TShellNode* Folder, LPCITEMIDLIST Item) const {
    IShellFolder* folder = Folder->Info.ShellFolder.get();
    SFGAOF attributes = SFGAO_FOLDER | SFGAO_HIDDEN;
    LPCITEMIDLIST items[] = {Item};
    if (!folder || FAILED(folder->GetAttributesOf(1, items, &attributes)))
        return false; // gone again, or never one of the folder's
    const SHCONTF flags = ListingFlags(Folder);
    const SHCONTF kind = attributes & SFGAO_FOLDER ? SHCONTF_FOLDERS : SHCONTF_NONFOLDERS;
    return (flags & kind) && (!(attributes & SFGAO_HIDDEN) || (flags & SHCONTF_INCLUDEHIDDEN));
}

void TShellTree::ItemCame(TShellNode* Folder, LPCITEMIDLIST List, TSelectionKeeper& Keeper) {
    const TOneItemList item(List, ItemIDCount(List) - 1);
    const bool shown = ListingShows(Folder, item.get());
    const TChildPlace place = FindChildPlace(Folder, item.get());
    if (place.Child) {
        if (shown)
            UpdateNode(place.Child);
        else
            RemoveNode(place.Child, Keeper);
    } else if (shown) {
        if (PItemIDList own = MakeAbsolutePidl(nullptr, item.get()))
            AddLateShellNode(Folder, own,
                             place.Row < Folder->Count() ? Folder->Item(place.Row) : nullptr);
    }
}

void TShellTree::RemoveNode(TShellNode* Node, TSelectionKeeper& Keeper) {
    TTreeNode* parent = Node->Parent();
    Keeper.NodeGoing(Node);
    Items()->Delete(Node);
    if (parent && parent->Count() == 0)
        parent->SetHasChildren(false);
}

void TShellTree::RenameNode(TShellNode* Node, TShellNode* NewFolder, LPCITEMIDLIST NewList,
                            TSelectionKeeper& Keeper) {
    const TOneItemList item(NewList, ItemIDCount(NewList) - 1);
    PItemIDList own = nullptr;
    if (!ListingShows(NewFolder, item.get()) || NewFolder == Node || NewFolder->HasAsParent(Node) ||
        !(own = MakeAbsolutePidl(nullptr, item.get()))) {
        RemoveNode(Node, Keeper);
        return;
    }
    // Renamed over an item that was there: that one has gone.
    TChildPlace place = FindChildPlace(NewFolder, item.get());
    if (place.Child && place.Child != Node) {
        RemoveNode(place.Child, Keeper);
        place = FindChildPlace(NewFolder, item.get());
    }
    TTreeNode* oldFolder = Node->Parent();
    if (place.Row < NewFolder->Count())
        Node->MoveTo(NewFolder->Item(place.Row), naInsert);
    else
        Node->MoveTo(NewFolder, naAddChild);
    if (oldFolder->Count() == 0)
        oldFolder->SetHasChildren(false);
    FreePidl(Node->Info.RelPidl);
    Node->Info.RelPidl = own;
    RebaseSubtree(Node);
    UpdateNode(Node);
}

void TShellTree::RebaseSubtree(TShellNode* Node) {
    std::vector<TShellNode*> pending{Node};
    while (!pending.empty()) {
        TShellNode* node = pending.back();
        pending.pop_back();
        auto* parent = asShellNode(node->Parent());
        FreePidl(node->Info.AbsPidl);
        node->Info.AbsPidl = MakeAbsolutePidl(parent, node->Info.RelPidl);
        node->Info.ShellFolder.reset();
        if (parent->Info.ShellFolder)
            parent->Info.ShellFolder->BindToObject(node->Info.RelPidl, nullptr, IID_IShellFolder,
                                                   node->Info.ShellFolder.putVoid());
        if (node->Info.Populated)
            FollowChanges(node);
        for (TTreeNode* child = node->getFirstChild(); child; child = child->getNextSibling())
            pending.push_back(asShellNode(child));
    }
}

void TShellTree::UpdateNode(TShellNode* Node) {
    IShellFolder* folder = asShellNode(Node->Parent())->Info.ShellFolder.get();
    Node->SetText(GetDisplayName(folder, Node->Info.RelPidl));
    AssignChildIcons(Node);
    // A folder that has been read shows its button by the children it has.
    if (!Node->Info.Populated)
        ReconsiderHasChildren(Node);
}

void TShellTree::ReadAgain(TShellNode* Node, bool UpdateKept, TSelectionKeeper& Keeper) {
    const ComPtr<IShellFolder> folder = Node->Info.ShellFolder;
    if (!folder)
        return;
    BusyCursorWhileSlow busy;
    ComPtr<IEnumIDList> items;
    if (FAILED(folder->EnumObjects(Handle(), ListingFlags(Node), items.put()))) {
        // As a first reading that fails: no children, and the button stays.
        const bool button = Node->HasChildren();
        while (Node->Count() > 0)
            RemoveNode(asShellNode(Node->Item(Node->Count() - 1)), Keeper);
        Node->SetHasChildren(button);
        return;
    }
    std::vector<PItemIDList> listed;
    PItemIDList item = nullptr;
    ULONG fetched = 0;
    HRESULT status = S_FALSE;
    while (items && (status = items->Next(1, &item, &fetched)) == S_OK && item) {
        listed.push_back(std::exchange(item, nullptr));
        busy.Check();
    }
    // A listing broken off by an error tells what came, not what went.
    const bool complete = !items || status == S_FALSE;

    std::unordered_map<std::string_view, TShellNode*> children;
    children.reserve(Node->Count());
    for (TTreeNode* child = Node->getFirstChild(); child; child = child->getNextSibling())
        children.emplace(firstItemBytes(asShellNode(child)->Info.RelPidl), asShellNode(child));
    std::vector<bool> kept(Node->Count(), false);
    std::vector<PItemIDList> fresh;
    for (PItemIDList listedItem : listed) {
        const auto known = children.find(firstItemBytes(listedItem));
        if (known == children.end()) {
            fresh.push_back(listedItem);
            continue;
        }
        kept[known->second->Index()] = true;
        if (UpdateKept)
            UpdateNode(known->second);
        FreePidl(listedItem);
    }
    children.clear(); // its keys are the bytes of children that may go now
    std::vector<TShellNode*> gone;
    if (complete)
        for (int row = 0; row < Node->Count(); ++row)
            if (!kept[row])
                gone.push_back(asShellNode(Node->Item(row)));
    MergeChildren(Node, std::move(fresh), gone, Keeper);
    if (complete && Node->Count() == 0)
        Node->SetHasChildren(false);
}

void TShellTree::MergeChildren(TShellNode* Folder, std::vector<PItemIDList> Fresh,
                               const std::vector<TShellNode*>& Gone, TSelectionKeeper& Keeper) {
    if (Gone.size() <= manyChanges) {
        for (auto node = Gone.rbegin(); node != Gone.rend(); ++node)
            RemoveNode(*node, Keeper);
    } else {
        // All at once: one sort moves the gone ones after the others, each keeping its order, and
        // off the end they go without moving any other.
        const std::unordered_set<const TTreeNode*> gone(Gone.begin(), Gone.end());
        Folder->CustomSort(compareGoneLast, reinterpret_cast<std::intptr_t>(&gone));
        while (Folder->Count() > 0 && gone.contains(Folder->Item(Folder->Count() - 1)))
            RemoveNode(asShellNode(Folder->Item(Folder->Count() - 1)), Keeper);
    }
    // Each item once, and only where no child is it already.
    std::unordered_set<std::string_view> seen;
    std::vector<PItemIDList> adding;
    for (PItemIDList item : Fresh) {
        if (FindChildPlace(Folder, item).Child || !seen.insert(firstItemBytes(item)).second) {
            FreePidl(item);
            continue;
        }
        adding.push_back(item);
    }
    if (adding.size() > manyChanges) {
        AddLateShellNodesAndSort(Folder, adding);
        return;
    }
    BusyCursorWhileSlow busy;
    for (PItemIDList item : adding) {
        const TChildPlace place = FindChildPlace(Folder, item);
        AddLateShellNode(Folder, item,
                         place.Row < Folder->Count() ? Folder->Item(place.Row) : nullptr);
        busy.Check();
    }
}

void TShellTree::MergeRun(TShellNode* Folder, const std::vector<const SHChangeNotifyEvent*>& Run,
                          TSelectionKeeper& Keeper) {
    if (Run.size() <= manyChanges) {
        for (const SHChangeNotifyEvent* event : Run)
            MergeChange(*event, Keeper);
        return;
    }
    // What each item did last decides.
    std::vector<TOneItemList> items;
    items.reserve(Run.size()); // so that the keys below stay where they point
    std::vector<bool> came;
    std::unordered_map<std::string_view, std::size_t> indexOf;
    for (const SHChangeNotifyEvent* event : Run) {
        items.emplace_back(event->pidl1, ItemIDCount(event->pidl1) - 1);
        const auto [at, added] = indexOf.emplace(firstItemBytes(items.back().get()), came.size());
        if (added) {
            came.push_back(isItemThatCame(event->lEvent));
        } else {
            items.pop_back();
            came[at->second] = isItemThatCame(event->lEvent);
        }
    }
    std::vector<PItemIDList> fresh;
    std::vector<TShellNode*> gone;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const TOneItemList& item = items[i];
        const TChildPlace place = FindChildPlace(Folder, item.get());
        const bool shown = came[i] && ListingShows(Folder, item.get());
        if (place.Child && shown)
            UpdateNode(place.Child);
        else if (place.Child)
            gone.push_back(place.Child);
        else if (shown)
            if (PItemIDList own = MakeAbsolutePidl(nullptr, item.get()))
                fresh.push_back(own);
    }
    MergeChildren(Folder, std::move(fresh), gone, Keeper);
}

} // namespace shelltree
