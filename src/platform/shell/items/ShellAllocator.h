// The counted allocator of the real namespace, for tests that prove every item ID list came back.
#pragma once

#include "winapi/Unknown.h"

#include <cstddef>

namespace shelltree {

namespace shell {

// The allocator of every list the real namespace makes, whichever namespace is installed; it is
// never destroyed and ignores reference counts.
IMalloc& ProcessAllocator();

// Blocks handed out by the process-wide allocator and not yet freed.
std::size_t AllocatorLiveBlocks();

} // namespace shell

} // namespace shelltree
