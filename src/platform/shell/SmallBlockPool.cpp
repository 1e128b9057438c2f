/*
 * Keeps one free list per size class under a single mutex; an empty list is refilled from a new
 * slab cut into chunks of that class.
 */
#include "shell/SmallBlockPool.h"

#include <new>

namespace shell {

void* SmallBlockPool::allocate(std::size_t sizeClass) {
    std::lock_guard lock(mutex_);
    if (!free_[sizeClass]) {
        std::unique_ptr<std::byte[]> slab(new (std::nothrow) std::byte[slabSize]);
        if (!slab)
            return nullptr;
        // Linked from the end, so that chunks are handed out in ascending addresses.
        const std::size_t size = chunkSize(sizeClass);
        // A size that does not divide the slab leaves an unused tail: 65536 / 48 is 1365, so the
        // last chunk starts at 1364 * 48 = 65472.
        for (std::size_t offset = (slabSize / size - 1) * size;; offset -= size) {
            auto* chunk = reinterpret_cast<FreeChunk*>(slab.get() + offset);
            chunk->next = free_[sizeClass];
            free_[sizeClass] = chunk;
            if (offset == 0)
                break;
        }
        slabs_.push_back(std::move(slab));
    }
    FreeChunk* chunk = free_[sizeClass];
    free_[sizeClass] = chunk->next;
    return chunk;
}

// The class must be the one the chunk was allocated with, or a later allocate hands it out as the
// wrong size.
void SmallBlockPool::release(void* chunk, std::size_t sizeClass) {
    std::lock_guard lock(mutex_);
    auto* freed = static_cast<FreeChunk*>(chunk);
    freed->next = free_[sizeClass];
    free_[sizeClass] = freed;
}

} // namespace shell
