// File attributes over the drive map.
#pragma once

#include "winapi/WinTypes.h"

namespace shelltree {

namespace shell {

// GetFileAttributesA's answer for a typed path (not null), as ParseDisplayName resolves it.
DWORD FileAttributesOf(const char* windowsPath);

} // namespace shell

} // namespace shelltree
