// File-system paths of absolute item ID lists.
#pragma once

#include "winapi/ShlObj.h"

#include <optional>
#include <string>

namespace shelltree {

namespace shell {

// "C:\dir\sub" for [Computer][C][dir][sub], the desktop directory's entries through the drive
// that holds that directory, virtual root items through their host directory. Nothing for the
// desktop, Computer and every item without a file-system path.
std::optional<std::string> WindowsPathOfList(LPCITEMIDLIST list);

} // namespace shell

} // namespace shelltree
