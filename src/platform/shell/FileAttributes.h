// File attributes over the drive map.
#pragma once

#include "winapi/WinTypes.h"

namespace shell {

// GetFileAttributesA's answer for a Windows-style path (not null) on the real namespace.
DWORD FileAttributesOf(const char* windowsPath);

} // namespace shell
