// The process-wide system image lists, one per icon size, made through the surface's image lists
// and owned here. An icon name is added on first use and keeps its index for the life of the
// process.
#pragma once

#include "shell/icons/FileIcons.h"
#include "winapi/CommCtrl.h"

namespace shelltree {

namespace shell {

HIMAGELIST SystemImageList(bool small);
// The index of the icon in the list, added when it is new; -1 for a list that is not a system
// list. The two lists hold the same icons at the same indexes.
int SystemIconIndex(HIMAGELIST list, const IconName& icon);

} // namespace shell

} // namespace shelltree
