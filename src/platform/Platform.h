// The real platform under the control, for a program to install at the start of main: the
// namespace of this machine behind the shell calls (winapi/Namespace.h) and the Qt windows behind
// the controls (vcl/PeerFactory.h).
#pragma once

#include "ShellTree/SuspendMacros.h"

#include "ShellTree/Export.h"

namespace shelltree {

// Installs whichever of the two is not installed yet, so that a namespace or a peer factory the
// program (or a test) installed first stays. Call it before the first shell call and the first
// window; calling it again changes nothing.
SHELLTREE_EXPORT void InstallPlatform();

} // namespace shelltree

#include "ShellTree/RestoreMacros.h"
