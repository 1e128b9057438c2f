// The icon of an item, by its kind: decided from the item ID list alone, without a system call
// (but for the user's own folders, told apart by their paths).
#pragma once

#include "shell/icons/FileIcons.h"
#include "winapi/ShlObj.h"

namespace shelltree {

namespace shell {

// The icon of the last item of an absolute list (the desktop's for the empty list); open asks
// for a folder's open form.
IconName IconOfList(LPCITEMIDLIST list, bool open);
// Its index in the system image lists (the same in both): a plain folder's and a file's are looked
// up once per kind of item, not per item, since a big folder holds many of few kinds.
int IconIndexOfList(LPCITEMIDLIST list, bool open);

} // namespace shell

} // namespace shelltree
