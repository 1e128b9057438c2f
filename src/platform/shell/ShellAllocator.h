// The counted allocator behind SHGetMalloc, for tests that prove every item ID list came back.
#pragma once

#include <cstddef>

namespace shell {

// Blocks handed out by the process-wide allocator and not yet freed.
std::size_t AllocatorLiveBlocks();

} // namespace shell
