// The special folders that exist on this system. A file-system folder answers with the list that
// parsing its path gives; a virtual one with its item of the desktop.
#pragma once

#include "winapi/ShlObj.h"

namespace shelltree {

namespace shell {

// A new absolute list for the CSIDL in *list, which the caller owns; or a failure status with *list
// left alone.
HRESULT LocateSpecialFolder(int csidl, LPITEMIDLIST* list);

} // namespace shell

} // namespace shelltree
