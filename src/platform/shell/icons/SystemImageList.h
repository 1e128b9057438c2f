// The process-wide system image lists, one per icon size. An icon name is added on first use and
// keeps its index for the life of the process.
#pragma once

#include "shell/icons/FileIcons.h"
#include "winapi/CommCtrl.h"

namespace shell {

HIMAGELIST SystemImageList(bool small);
// The index of the icon in the list, added when it is new.
int SystemIconIndex(HIMAGELIST list, const IconName& icon);
// The more generic icon name stored beside the one at the index, for themes that lack the first;
// the empty text for an index outside the list.
std::string SystemIconFallbackName(HIMAGELIST list, int index);

} // namespace shell
