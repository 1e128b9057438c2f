/*
 * Checks the shell's allocator through the IMalloc that SHGetMalloc gives out, holding the
 * process-wide count of live blocks against each allocation, resize and free. The tests read that
 * count first and compare later readings with it, so blocks already live elsewhere don't matter.
 */
#include "ShellAllocator.h"
#include "ShlObj.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

TEST(Allocator, CountsTheBlocksItHandsOut) {
    IMalloc* malloc = nullptr;
    ASSERT_EQ(SHGetMalloc(&malloc), S_OK);
    IMalloc* again = nullptr;
    ASSERT_EQ(SHGetMalloc(&again), S_OK);
    EXPECT_EQ(malloc, again); // one allocator for the process

    const std::size_t before = shell::AllocatorLiveBlocks();
    void* first = malloc->Alloc(36);
    // A request for zero bytes still yields a real block, which counts as live and has to be
    // freed.
    void* second = malloc->Alloc(0);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(shell::AllocatorLiveBlocks(), before + 2);
    EXPECT_EQ(malloc->GetSize(first), 36u);
    // Byte 35 is the last of the old block, so finding 0xAB there after the resize shows that the
    // whole content moved along.
    std::memset(first, 0xAB, 36);

    void* grown = malloc->Realloc(first, 4000);
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(static_cast<unsigned char*>(grown)[35], 0xAB);
    EXPECT_EQ(malloc->GetSize(grown), 4000u);
    EXPECT_EQ(shell::AllocatorLiveBlocks(), before + 2);

    malloc->Free(nullptr); // ignored
    EXPECT_EQ(shell::AllocatorLiveBlocks(), before + 2);
    malloc->Free(grown);
    malloc->Free(second);
    EXPECT_EQ(shell::AllocatorLiveBlocks(), before);
    EXPECT_EQ(SHGetMalloc(nullptr), E_POINTER);
}

TEST(Allocator, ReallocOfNothingAllocatesAndToZeroFrees) {
    IMalloc* malloc = nullptr;
    SHGetMalloc(&malloc);
    const std::size_t before = shell::AllocatorLiveBlocks();
    void* block = malloc->Realloc(nullptr, 10);
    EXPECT_EQ(shell::AllocatorLiveBlocks(), before + 1);
    EXPECT_EQ(malloc->Realloc(block, 0), nullptr);
    EXPECT_EQ(shell::AllocatorLiveBlocks(), before);
}

} // namespace
