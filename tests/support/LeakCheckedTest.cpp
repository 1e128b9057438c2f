/*
 * Takes the allocator's live count on construction and compares it in the destructor, which runs
 * after a derived fixture's members have given back their lists, so those never count as leaks.
 */
#include "support/LeakCheckedTest.h"

#include "shell/items/ShellAllocator.h"

namespace shelltree {

namespace support {

LeakCheckedTest::LeakCheckedTest() : FLiveAtStart(shell::AllocatorLiveBlocks()) {}

LeakCheckedTest::~LeakCheckedTest() {
    EXPECT_EQ(BlocksKeptSinceStart(), 0) << "item ID lists or texts leaked";
}

std::ptrdiff_t LeakCheckedTest::BlocksKeptSinceStart() const {
    return static_cast<std::ptrdiff_t>(shell::AllocatorLiveBlocks()) -
           static_cast<std::ptrdiff_t>(FLiveAtStart);
}

} // namespace support

} // namespace shelltree
