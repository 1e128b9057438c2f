// The namespace of this machine, to install behind the entry points (winapi/Namespace.h) at
// start-up: InstallPlatform does, and so do the tests' mains.
#pragma once

#include "winapi/Namespace.h"

#include <cstddef>

namespace shelltree {

namespace shell {

// The one real namespace. It keeps no state and is never destroyed, so statics that free their
// lists at exit can still reach it.
INamespace& RealNamespace();

// Entry-point calls the real namespace has answered in this process: a test on another namespace
// shows the real one was never asked when this does not move.
std::size_t RealEntryPointCalls();

} // namespace shell

} // namespace shelltree
