/*
 * Compares live blocks in TearDown, before the fixture's members go, so lists they still hold
 * count as leaks.
 */
#include "support/LiveBlockBalance.h"

#include "shell/items/ShellAllocator.h"

namespace fake {

void LiveBlockBalance::SetUp() {
    FLiveAtStart = shell::AllocatorLiveBlocks();
}

void LiveBlockBalance::TearDown() {
    EXPECT_EQ(shell::AllocatorLiveBlocks(), FLiveAtStart) << "item ID lists or texts leaked";
}

} // namespace fake
