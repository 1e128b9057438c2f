// Item ID list routines and the folder queries the shell tree is built on. None of them keeps
// state, raises or reports an error: each falls back to a defined answer. Lists and folders passed
// in are lent for the call; a routine that takes one over or hands a new one out says so.
#pragma once

#include "ShellTree/SuspendMacros.h"

#include "ShellTree/Export.h"
#include "ShellTree/ShellTreeTypes.h"

#include <cstdint>
#include <string>

namespace shelltree {

// Takes a list over and releases it through ShellMalloc; nil is ignored, and so is every list once
// ShellMalloc has been released at program end.
SHELLTREE_EXPORT void FreePidl(PItemIDList pidl);
// Number of items, 0 for nil and the empty list, at most 200.
SHELLTREE_EXPORT std::int32_t ItemIDCount(LPCITEMIDLIST pidl);
// Bytes of all items, the terminator excluded; 0 for nil.
SHELLTREE_EXPORT std::int32_t ItemIDListSize(LPCITEMIDLIST pidl);
// Bytes of all items but the last: the list of the folder that holds the last item; 0 for nil
// and the empty list.
SHELLTREE_EXPORT std::int32_t ParentListSize(LPCITEMIDLIST pidl);
// A new list from ShellMalloc, which the caller owns: the parent's AbsPidl (empty without a parent
// or its folder) followed by the first item of child. Neither input is changed or taken over; nil
// when the allocator gives no memory.
SHELLTREE_EXPORT PItemIDList MakeAbsolutePidl(const TShellNode* parent, LPCITEMIDLIST child);
// Whether list's item at index level (its terminator when level equals its count) is byte for
// byte the first item of item. Both lists are non-nil.
SHELLTREE_EXPORT bool SameItemAtLevel(std::int32_t level, LPCITEMIDLIST list, LPCITEMIDLIST item);
// Moves node to its first existing child whose RelPidl matches list at level; false, with node
// unchanged, when none does.
SHELLTREE_EXPORT bool FindChildNode(TShellNode*& node, LPCITEMIDLIST list, std::int32_t level);

// Whether list begins with every item of prefix, byte for byte (a list begins with itself and with
// the empty list). Both lists are non-nil.
SHELLTREE_EXPORT bool IsListPrefix(LPCITEMIDLIST prefix, LPCITEMIDLIST list);

// The item of a list at an index (0 the first) as a one-item list in bytes of its own, to lend to
// a folder; the empty list when the list has no such item.
class SHELLTREE_EXPORT TOneItemList {
public:
    TOneItemList(LPCITEMIDLIST List, std::int32_t Level);
    LPCITEMIDLIST get() const { return reinterpret_cast<LPCITEMIDLIST>(FBytes.data()); }

private:
    std::string FBytes;
};

// Where an item stands among the children of a node in its folder's order: the child that is the
// item (nil when none is), and the row it has or would be inserted at. Found by halving, in about
// log n comparisons; where the folder fails to compare, child by child, the row then the last.
struct TChildPlace {
    TShellNode* Child;
    int Row;
};
SHELLTREE_EXPORT TChildPlace FindChildPlace(TShellNode* parent, LPCITEMIDLIST item);

// An existing directory at or above path, without a final backslash beyond three characters;
// "C:\" when there is none.
SHELLTREE_EXPORT std::string NormalizeDir(const std::string& path);
// Sets folder to a reference of its own to the folder object of pidl below root: root itself for
// an empty or nil list, no folder when binding fails.
SHELLTREE_EXPORT void BindFolder(IShellFolder* root, LPCITEMIDLIST pidl,
                                 ComPtr<IShellFolder>& folder);
// The special-folder number of a TPidls value; defaultCsidl for a value outside the enumeration.
SHELLTREE_EXPORT std::int32_t RootPIDLToCSIDL(TPidls value, std::int32_t defaultCsidl);
// A TTVCompare for CustomSort: orders two TShellNode children of one node by their parent
// folder's CompareIDs, 0 and 1 as returned, every other status -1. The datum is not used.
SHELLTREE_EXPORT int CompareShellNodes(TTreeNode* Node1, TTreeNode* Node2, std::intptr_t Data);
// The file-system path of an absolute list; empty for an item without one.
SHELLTREE_EXPORT std::string PidlToPath(LPCITEMIDLIST pidl);
// Whether the folder reports subfolders for the one-item list; a query that leaves the preset
// mask alone answers true.
SHELLTREE_EXPORT bool HasSubFolders(IShellFolder* folder, LPCITEMIDLIST pidl);
// The item's normal display name in folder. A wide name gives a fixed caption (the wide text is
// released); an unknown kind, a failed query or an offset outside the list gives the empty text.
SHELLTREE_EXPORT std::string GetDisplayName(IShellFolder* folder, LPCITEMIDLIST pidl);

} // namespace shelltree

#include "ShellTree/RestoreMacros.h"
