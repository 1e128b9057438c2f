#include "ShellTreeTypes.h"

#include <utility>

namespace shelltree {

// Initialised in the first priority, so destroyed after every other static of the program: a
// control or node that lives in a static still frees its lists through the allocator at exit.
__attribute__((init_priority(101))) ComPtr<IMalloc> ShellMalloc;

const TEnumNames TPidlsNames{
    "PIDL_DESKTOP",   "PIDL_PROGRAMS",         "PIDL_CONTROLS", "PIDL_PRINTERS", "PIDL_PERSONAL",
    "PIDL_FAVORITES", "PIDL_STARTUP",          "PIDL_RECENT",   "PIDL_SENDTO",   "PIDL_BITBUCKET",
    "PIDL_STARTMENU", "PIDL_DESKTOPDIRECTORY", "PIDL_DRIVES",   "PIDL_NETWORK",  "PIDL_NETHOOD",
    "PIDL_FONTS",     "PIDL_TEMPLATES",
};

const TEnumNames TVisOptionNames{"TF_FOLDERS", "TF_NONFOLDERS", "TF_HIDDEN"};

bool TChangeRegistration::Register(HWND Window, UINT Msg, LPCITEMIDLIST Folder) {
    Reset();
    const SHChangeNotifyEntry entry{Folder, FALSE};
    FId = SHChangeNotifyRegister(Window, SHCNE_ALLEVENTS, Msg, 1, &entry);
    return FId != 0;
}

void TChangeRegistration::Reset() {
    if (FId != 0)
        SHChangeNotifyDeregister(std::exchange(FId, 0));
}
namespace {

// A node's lists go back to the process-wide allocator; a node made before any control has
// none to give back.
void freeNodeList(PItemIDList list) {
    if (list && ShellMalloc)
        ShellMalloc->Free(list);
}

} // namespace

TShellNode::~TShellNode() {
    freeNodeList(Info.RelPidl);
    // The root holds one list in both fields; it goes once.
    if (Info.AbsPidl != Info.RelPidl)
        freeNodeList(Info.AbsPidl);
}

} // namespace shelltree
