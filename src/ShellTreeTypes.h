// The vocabulary shared by the shell tree control and the forms that host it: its special-folder
// roots, its listing options, the shell record of a node, the node class and the shell allocator.
#pragma once

#include "ShellTree/SuspendMacros.h"

#include "ShellTree/Export.h"
#include "ShellTree/vcl/ClassInfo.h"
#include "ShellTree/vcl/Set.h"
#include "ShellTree/vcl/TreeNode.h"
#include "ShellTree/winapi/ChangeNotify.h"
#include "ShellTree/winapi/ComPtr.h"
#include "ShellTree/winapi/ShlObj.h"

#include <cstdint>

namespace shelltree {

// Special folders that can serve as a tree's root. The order is fixed: forms map items to
// ordinals, and form resources store the names below.
enum TPidls : std::uint8_t {
    PIDL_DESKTOP,
    PIDL_PROGRAMS,
    PIDL_CONTROLS,
    PIDL_PRINTERS,
    PIDL_PERSONAL,
    PIDL_FAVORITES,
    PIDL_STARTUP,
    PIDL_RECENT,
    PIDL_SENDTO,
    PIDL_BITBUCKET,
    PIDL_STARTMENU,
    PIDL_DESKTOPDIRECTORY,
    PIDL_DRIVES,
    PIDL_NETWORK,
    PIDL_NETHOOD,
    PIDL_FONTS,
    PIDL_TEMPLATES,
};
inline constexpr int TPidlsCount = PIDL_TEMPLATES + 1;
static_assert(sizeof(TPidls) == 1);

// The identifiers of the TPidls values, by ordinal, as form resources write them.
extern SHELLTREE_EXPORT const TEnumNames TPidlsNames;

// What a folder listing shows.
enum TVisOption : std::uint8_t { TF_FOLDERS, TF_NONFOLDERS, TF_HIDDEN };
inline constexpr int TVisOptionCount = TF_HIDDEN + 1;

// The identifiers of the TVisOption values, by ordinal, as form resources write them.
extern SHELLTREE_EXPORT const TEnumNames TVisOptionNames;

// A set of TVisOption in one byte: the option of ordinal n is bit n.
using TVisOptions = TSet<TVisOption>;
static_assert(sizeof(TVisOptions) == 1);

// The shell data of one node. A child's RelPidl is the one item its parent's folder listed and
// its AbsPidl a separate list from the desktop; the root holds its one absolute list in both.
struct SHELLTREE_EXPORT TNodeInfo {
    PItemIDList RelPidl = nullptr;
    PItemIDList AbsPidl = nullptr;
    // The item's own folder; nil when it is no folder or could not be bound.
    ComPtr<IShellFolder> ShellFolder;
    // Set once the children have been read.
    bool Populated = false;
};

// A window's registration for the changes of one folder (winapi/ChangeNotify.h), ended when it
// goes.
class SHELLTREE_EXPORT TChangeRegistration {
public:
    TChangeRegistration() = default;
    TChangeRegistration(const TChangeRegistration&) = delete;
    TChangeRegistration& operator=(const TChangeRegistration&) = delete;
    ~TChangeRegistration() { Reset(); }

    // Follows the folder of the absolute list (lent for the call) for Window, to which its changes
    // come as Msg, in place of what was followed before; false when the namespace cannot follow
    // it.
    bool Register(HWND Window, UINT Msg, LPCITEMIDLIST Folder);
    void Reset();
    bool Registered() const { return FId != 0; }

private:
    ULONG FId = 0;
};

// The shell tree's node: owns both lists of Info, one reference to its folder, and the
// registration for the changes of its folder while the tree follows them.
class SHELLTREE_EXPORT TShellNode : public TTreeNode {
public:
    using TTreeNode::TTreeNode;
    // Releases RelPidl, and AbsPidl when it is another list, through ShellMalloc.
    ~TShellNode() override;

    TNodeInfo Info;
    TChangeRegistration Changes;
};

// The shell's allocator, shared by every control of the process. Each control's construction
// fetches it again; it is released at program end, after every node has gone (see the unit).
extern SHELLTREE_EXPORT ComPtr<IMalloc> ShellMalloc;

} // namespace shelltree

#include "ShellTree/RestoreMacros.h"
