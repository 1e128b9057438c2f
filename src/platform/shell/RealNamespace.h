// The namespace of this machine, to install behind the entry points (winapi/Namespace.h) at
// start-up: InstallPlatform does, and so do the tests' mains.
#pragma once

#include "winapi/Namespace.h"

#include <cstddef>

namespace shelltree {

namespace shell {

// The one real namespace. It keeps no state but the registrations for changes (which the process's
// change loop holds, shell/notify/ChangeLoop.h) and is never destroyed, so statics that free
// their lists at exit can still reach it. Changes are followed only where a Qt application runs
// the event loop of the registering thread.
INamespace& RealNamespace();

// Entry-point calls the real namespace has answered in this process: a test on another namespace
// shows the real one was never asked when this does not move.
std::size_t RealEntryPointCalls();

} // namespace shell

} // namespace shelltree
