// Chunks of a few fixed sizes carved from slabs, so that blocks allocated one after another lie
// next to each other: the item lists of one folder, sorted later, then share cache lines. A slab
// holds chunks of one size and goes back to the heap when its last chunk is released. Under
// AddressSanitizer every byte of a slab outside the chunks handed out is poisoned, and chunks are
// kept apart by a poisoned gap, so a use after release or an overflow into the next chunk is
// reported as it would be for a heap block.
#pragma once

#include <array>
#include <cstddef>
#include <mutex>
#include <optional>
#include <unordered_set>

namespace shelltree {

namespace shell {

class SmallBlockPool {
public:
    static constexpr std::size_t granule = 16;
    static constexpr std::size_t largestChunk = 128;
    static constexpr std::size_t slabSize = 64 * 1024;

    SmallBlockPool() = default;
    // Gives every slab back; chunks still handed out go with them.
    ~SmallBlockPool();
    SmallBlockPool(const SmallBlockPool&) = delete;
    SmallBlockPool& operator=(const SmallBlockPool&) = delete;

    // A chunk of at least size bytes (size at most largestChunk), aligned to granule bytes; null
    // when out of memory.
    void* allocate(std::size_t size);
    // Takes back a chunk that allocate gave; false, and nothing done, for a block from elsewhere.
    bool release(void* chunk);
    // The size a chunk was asked for; nothing for a block from elsewhere.
    std::optional<std::size_t> sizeOf(const void* chunk) const;

    // The slabs held now.
    std::size_t slabCount() const;

private:
    static constexpr std::size_t classCount = largestChunk / granule;
    struct FreeChunk;
    struct Slab;

    Slab* newSlab(std::size_t sizeClass);
    void deleteSlab(Slab* slab);
    Slab* slabOf(const void* chunk) const; // null when no slab of this pool holds it

    mutable std::mutex mutex_;
    // Per chunk size: the slabs with a chunk to spare, the one to carve from first, and the others.
    std::array<Slab*, classCount> open_{};
    std::array<Slab*, classCount> full_{};
    std::unordered_set<const Slab*> slabs_; // every slab held, to tell chunks from other blocks
};

} // namespace shell

} // namespace shelltree
