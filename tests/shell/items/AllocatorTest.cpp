/*
 * Checks the shell's IMalloc through its public calls, with the count of live blocks as the
 * measure of what is held. The allocator is shared by the whole process, so each test notes the
 * count first and compares differences. The last test mixes sizes, frees and reallocations, and
 * finds overlaps by the byte pattern each block carries.
 */
#include "shell/items/ShellAllocator.h"
#include "winapi/ShlObj.h"

#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace shelltree {

namespace {

TEST(Allocator, CountsTheBlocksItHandsOut) {
    IMalloc* malloc = nullptr;
    ASSERT_EQ(SHGetMalloc(&malloc), S_OK);
    IMalloc* again = nullptr;
    ASSERT_EQ(SHGetMalloc(&again), S_OK);
    EXPECT_EQ(malloc, again); // one allocator for the process

    const std::size_t before = shell::AllocatorLiveBlocks();
    void* first = malloc->Alloc(36);
    // A request for zero bytes still gives a block of its own, which counts as live and has to be
    // freed.
    void* second = malloc->Alloc(0);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(shell::AllocatorLiveBlocks(), before + 2);
    EXPECT_EQ(malloc->GetSize(first), 36u);
    std::memset(first, 0xAB, 36);

    void* grown = malloc->Realloc(first, 4000);
    ASSERT_NE(grown, nullptr);
    // Byte 35 is the last of the original 36, so growing to 4000 must have carried the old
    // contents over.
    EXPECT_EQ(static_cast<unsigned char*>(grown)[35], 0xAB);
    EXPECT_EQ(malloc->GetSize(grown), 4000u);
    // Realloc replaces a block, whether or not it moves, so the count stays at two.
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
    // The null result here means freed, not failed: the count is back at its start and block must
    // not be used again.
    EXPECT_EQ(malloc->Realloc(block, 0), nullptr);
    EXPECT_EQ(shell::AllocatorLiveBlocks(), before);
}

// Blocks of every size, small ones from shared slabs, never overlap and keep their bytes while
// others come and go.
TEST(Allocator, BlocksKeepTheirBytesWhileOthersComeAndGo) {
    IMalloc* malloc = nullptr;
    SHGetMalloc(&malloc);
    const std::size_t before = shell::AllocatorLiveBlocks();
    struct Block {
        unsigned char* bytes;
        std::size_t size;
        unsigned char fill;
    };
    std::vector<Block> blocks;
    // Fills the whole block at once, so one that overlaps an earlier block would spoil that
    // block's pattern. A failed ASSERT_NE leaves only this lambda, not the test.
    auto allocate = [&](std::size_t size, unsigned char fill) {
        auto* bytes = static_cast<unsigned char*>(malloc->Alloc(size));
        ASSERT_NE(bytes, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(bytes) % alignof(std::max_align_t), 0u);
        std::memset(bytes, fill, size);
        blocks.push_back({bytes, size, fill});
    };
    for (std::size_t i = 0; i < 6000; ++i)
        allocate(i % 300, static_cast<unsigned char>(i));
    // Frees every second block, which leaves gaps between live neighbours. The null left in its
    // place makes the later loops skip it.
    for (std::size_t i = 0; i < blocks.size(); i += 2)
        malloc->Free(std::exchange(blocks[i].bytes, nullptr));
    // The 3000 new blocks have sizes from 0 to 149 and can move into the gaps just made.
    for (std::size_t i = 0; i < 3000; ++i)
        allocate((i * 7) % 150, static_cast<unsigned char>(0xA5 ^ i));
    for (Block& block : blocks) {
        if (!block.bytes)
            continue;
        // Grown and shrunk across the sizes of the slabs and of malloc.
        block.bytes = static_cast<unsigned char*>(malloc->Realloc(block.bytes, block.size + 90));
        ASSERT_NE(block.bytes, nullptr);
        // Only the 90 added bytes are filled. A block of 50 grows to 140, and its first 50 bytes
        // must still hold what was written before Realloc.
        std::memset(block.bytes + block.size, block.fill, 90);
        block.size += 90;
    }
    for (const Block& block : blocks) {
        if (!block.bytes)
            continue;
        EXPECT_EQ(malloc->GetSize(block.bytes), block.size);
        for (std::size_t i = 0; i < block.size; ++i)
            ASSERT_EQ(block.bytes[i], block.fill) << "block of " << block.size << " at byte " << i;
        malloc->Free(block.bytes);
    }
    EXPECT_EQ(shell::AllocatorLiveBlocks(), before);
}

} // namespace

} // namespace shelltree
