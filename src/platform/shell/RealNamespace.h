// What tests may ask of the switch behind the entry points about the real namespace.
#pragma once

#include <cstddef>

namespace shell {

// Entry-point calls the real namespace has answered in this process: a test on another namespace
// shows the real one was never asked when this does not move.
std::size_t RealEntryPointCalls();

} // namespace shell
