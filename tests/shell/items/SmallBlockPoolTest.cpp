/*
 * Checks the pool that serves small blocks from slabs, with one size class to a slab. The number
 * of slabs shows from outside which class a request fell into and when memory is given back. A
 * slab lives only as long as one of its chunks is held, so several tests keep an extra chunk to
 * hold it in place. The last part writes where it must not and expects AddressSanitizer to end the
 * process, which works only in builds that have it.
 */
#include "shell/items/SmallBlockPool.h"
#include "winapi/ShlObj.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace shelltree {

namespace {

using shell::SmallBlockPool;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool underAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The feature test is nested because a compiler without __has_feature could not parse its use in
// the same condition that asks whether it is defined.
constexpr bool underAddressSanitizer = true;
#else
constexpr bool underAddressSanitizer = false;
#endif
#else
constexpr bool underAddressSanitizer = false;
#endif

// Distances and order are taken on integers, since comparing or subtracting pointers into
// different objects is not defined for every case.
std::uintptr_t address(const void* chunk) {
    return reinterpret_cast<std::uintptr_t>(chunk);
}

TEST(SmallBlockPool, HandsAReleasedChunkOutAgainForAnySizeOfItsClass) {
    SmallBlockPool pool;
    void* keep = pool.allocate(40); // keeps the slab
    void* chunk = pool.allocate(40);
    pool.release(chunk);
    // 40 and 48 bytes fall into one class, so the released chunk fits. 49 bytes belong to the next
    // class, which has to take a slab of its own.
    void* again = pool.allocate(48);
    EXPECT_EQ(again, chunk);
    void* larger = pool.allocate(49);
    EXPECT_NE(larger, chunk);
    EXPECT_EQ(pool.slabCount(), 2u) << "49 bytes take a chunk of the next size";
    for (void* held : {keep, again, larger})
        pool.release(held);
}

TEST(SmallBlockPool, PutsChunksAllocatedInTurnNextToEachOther) {
    SmallBlockPool pool;
    std::vector<void*> chunks;
    for (int i = 0; i < 100; ++i)
        chunks.push_back(pool.allocate(32));
    for (std::size_t i = 1; i < chunks.size(); ++i) {
        EXPECT_GT(address(chunks[i]), address(chunks[i - 1]));
        // Neighbours may lie up to one granule further apart than their size. The bound holds only
        // while all hundred chunks come from the same slab.
        EXPECT_LE(address(chunks[i]) - address(chunks[i - 1]), 32 + SmallBlockPool::granule);
    }
    for (void* chunk : chunks)
        pool.release(chunk);
}

TEST(SmallBlockPool, GivesASlabBackWhenItsLastChunkIsReleased) {
    SmallBlockPool pool;
    std::vector<void*> chunks;
    // Allocates until a second slab is needed, which finds the capacity of the first without
    // knowing how it is laid out.
    while (pool.slabCount() < 2)
        chunks.push_back(pool.allocate(64));
    // The first slab is full: every chunk but the last came from it. Its header and the size of
    // each chunk, a byte each, take less than a 64th of it.
    const std::size_t perSlab = chunks.size() - 1;
    constexpr std::size_t bookkeeping = SmallBlockPool::slabSize / 64;
    // Each chunk is reckoned with a granule of extra room, and one chunk less than the quotient is
    // still accepted.
    EXPECT_GE(perSlab,
              (SmallBlockPool::slabSize - bookkeeping) / (64 + SmallBlockPool::granule) - 1);

    // The last chunk is alone in the second slab, so releasing it must give that slab back at
    // once.
    pool.release(chunks.back());
    chunks.pop_back();
    EXPECT_EQ(pool.slabCount(), 1u);

    // A chunk released in a full slab is used before another slab is taken.
    void* released = chunks[perSlab / 2];
    // The slab was full until now, so the pool must have put it back among those with room.
    // Otherwise the next request would raise the count to two.
    pool.release(released);
    chunks[perSlab / 2] = pool.allocate(64);
    EXPECT_EQ(chunks[perSlab / 2], released);
    EXPECT_EQ(pool.slabCount(), 1u);

    // Leaves chunk 0 held: one chunk is enough to keep the slab, and releasing it afterwards
    // brings the count to zero.
    for (std::size_t i = 1; i < chunks.size(); ++i)
        pool.release(chunks[i]);
    EXPECT_EQ(pool.slabCount(), 1u);
    pool.release(chunks[0]);
    EXPECT_EQ(pool.slabCount(), 0u);
}

TEST(SmallBlockPool, AlignsEveryChunkAndHoldsAllItWasAskedFor) {
    SmallBlockPool pool;
    std::vector<void*> chunks;
    // Size 0 is included and must give a real chunk too.
    for (std::size_t size = 0; size <= SmallBlockPool::largestChunk; ++size) {
        void* chunk = pool.allocate(size);
        ASSERT_NE(chunk, nullptr) << size;
        EXPECT_EQ(address(chunk) % SmallBlockPool::granule, 0u) << size;
        std::memset(chunk, 0x5A, size); // under AddressSanitizer every byte asked for is open
        chunks.push_back(chunk);
    }
    for (void* chunk : chunks)
        pool.release(chunk);
    EXPECT_EQ(pool.slabCount(), 0u);
}

TEST(SmallBlockPool, KnowsTheSizeOfItsOwnChunksOnly) {
    SmallBlockPool pool;
    SmallBlockPool other;
    std::vector<void*> chunks;
    for (std::size_t size = 0; size <= SmallBlockPool::largestChunk; ++size)
        chunks.push_back(pool.allocate(size));
    // Three blocks the pool does not own: a chunk of another pool, a heap block and null.
    void* foreign = other.allocate(24);
    void* heap = std::malloc(24);
    // The index equals the size asked for. The pool reports exactly that and not the size of the
    // class, so 17 stays 17.
    for (std::size_t size = 0; size < chunks.size(); ++size)
        EXPECT_EQ(pool.sizeOf(chunks[size]), size);
    for (void* block : {foreign, heap, static_cast<void*>(nullptr)}) {
        EXPECT_EQ(pool.sizeOf(block), std::nullopt);
        // The result tells the caller that the block belongs elsewhere. The refused chunk is still
        // known to its own pool with all of its 24 bytes.
        EXPECT_FALSE(pool.release(block));
    }
    EXPECT_EQ(other.sizeOf(foreign), 24u);
    EXPECT_TRUE(other.release(foreign));
    std::free(heap);
    for (void* chunk : chunks)
        EXPECT_TRUE(pool.release(chunk));
    EXPECT_EQ(pool.slabCount(), 0u);
}

struct SizePair {
    const char* name;
    std::size_t first;
    std::size_t second;
    bool sameSlab;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the raw bytes
// of the structure.
void PrintTo(const SizePair& pair, std::ostream* out) {
    *out << pair.name;
}

class SizesAtTheBoundary : public ::testing::TestWithParam<SizePair> {};

// Both chunks are held while the slabs are counted. Were the first released earlier, its slab
// would be gone and the count would be 1 in either case.
TEST_P(SizesAtTheBoundary, ShareASlabOnlyWithinAClass) {
    const SizePair& pair = GetParam();
    SmallBlockPool pool;
    void* first = pool.allocate(pair.first);
    void* second = pool.allocate(pair.second);
    EXPECT_EQ(pool.slabCount(), pair.sameSlab ? 1u : 2u);
    pool.release(first);
    pool.release(second);
}

// The pairs sit on both sides of class ends: 16 and 17 bytes part, as do 112 and 113, while 113
// and 128 share the last class. The names become part of the test names, so they use letters only.
INSTANTIATE_TEST_SUITE_P(SmallBlockPool, SizesAtTheBoundary,
                         ::testing::Values(SizePair{"NothingAndOneByte", 0, 1, true},
                                           SizePair{"OneByteAndAGranule", 1, 16, true},
                                           SizePair{"AGranuleAndOneMore", 16, 17, false},
                                           SizePair{"TheLastTwoClasses", 112, 113, false},
                                           SizePair{"WithinTheLastClass", 113, 128, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SmallBlockPool, RefusesMoreThanItsLargestChunk) {
    SmallBlockPool pool;
    // Null here means too large for the pool, not out of memory, and no slab is taken for such a
    // request.
    EXPECT_EQ(pool.allocate(SmallBlockPool::largestChunk + 1), nullptr);
    EXPECT_EQ(pool.slabCount(), 0u);
    pool.release(nullptr); // ignored, as free ignores it
}

TEST(SmallBlockPool, ThreadsShareIt) {
    SmallBlockPool pool;
    std::vector<std::thread> threads;
    // The pool is captured by reference and shared, but t by value, because the loop goes on
    // changing it while the threads run.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&pool, t] {
            std::vector<unsigned char*> chunks;
            for (int round = 0; round < 20; ++round) {
                for (int i = 0; i < 1000; ++i) {
                    auto* chunk = static_cast<unsigned char*>(pool.allocate(24));
                    *chunk = static_cast<unsigned char>(t);
                    chunks.push_back(chunk);
                }
                // Every chunk carries its thread's number. If two threads were given the same
                // chunk, one of them could read the other's number here.
                for (unsigned char* chunk : chunks) {
                    EXPECT_EQ(*chunk, t);
                    pool.release(chunk);
                }
                chunks.clear();
            }
        });
    // All threads must be finished before the slabs are counted, and the pool must outlive them.
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(pool.slabCount(), 0u);
}

// What AddressSanitizer must catch in a chunk, as it would in a heap block of the same size.
struct Misuse {
    const char* name;
    void (*touch)();
};

// The volatile write keeps the compiler from dropping a store whose result is never read.
void touch(void* at) {
    *static_cast<volatile char*>(at) = 1;
}

const Misuse misuses[] = {
    {"UseAfterRelease",
     [] {
         SmallBlockPool pool;
         void* keep = pool.allocate(32); // keeps the slab, so only the pool's poison can tell
         void* chunk = pool.allocate(32);
         pool.release(chunk);
         touch(chunk);
         pool.release(keep);
     }},
    {"OverflowIntoTheSlack",
     [] {
         SmallBlockPool pool;
         auto* chunk = static_cast<char*>(pool.allocate(20));
         // 20 bytes come from a chunk with room for more. Byte 20 is the first one not asked for,
         // so a write there must be reported even though it stays inside the chunk.
         touch(chunk + 20);
         pool.release(chunk);
     }},
    {"OverflowIntoTheNextChunk",
     [] {
         SmallBlockPool pool;
         auto* chunk = static_cast<char*>(pool.allocate(32));
         void* next = pool.allocate(32);
         // A request for 32 bytes fills its class, so this byte lies just past the chunk's usable
         // room, with the neighbour still held.
         touch(chunk + 32);
         pool.release(next);
         pool.release(chunk);
     }},
    {"UseAfterFreeOfAnItemList",
     [] {
         IMalloc* malloc = nullptr;
         SHGetMalloc(&malloc);
         // Held for the same reason as in the first case, but here the blocks go through the
         // shell's IMalloc, which must pass the poisoning on.
         void* keep = malloc->Alloc(24);
         void* list = malloc->Alloc(24);
         malloc->Free(list);
         touch(list);
         malloc->Free(keep);
     }},
};

void PrintTo(const Misuse& misuse, std::ostream* out) {
    *out << misuse.name;
}

// GoogleTest runs suites whose names end in DeathTest before the others, which keeps their child
// processes apart from tests that start threads.
class PoisonedChunkDeathTest : public ::testing::TestWithParam<Misuse> {};

TEST_P(PoisonedChunkDeathTest, IsReportedUnderAddressSanitizer) {
    // Without AddressSanitizer the writes would go unreported and the expected death would not
    // happen, so the test is skipped rather than failed.
    if (!underAddressSanitizer)
        GTEST_SKIP() << "only AddressSanitizer sees the poison";
    // The misuse runs in a child process, and its error output must contain this text, so a crash
    // for another reason does not pass.
    EXPECT_DEATH(GetParam().touch(), "use-after-poison");
}

INSTANTIATE_TEST_SUITE_P(SmallBlockPool, PoisonedChunkDeathTest, ::testing::ValuesIn(misuses),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

} // namespace shelltree
