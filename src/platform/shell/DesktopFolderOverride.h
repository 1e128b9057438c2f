// Lets a test hand out a folder of its own from SHGetDesktopFolder.
#pragma once

#include "winapi/ShlObj.h"

namespace shell {

// SHGetDesktopFolder gives this folder (holding a reference of its own) until it is called again;
// null goes back to the real desktop.
void SetDesktopFolderOverride(IShellFolder* folder);

} // namespace shell
