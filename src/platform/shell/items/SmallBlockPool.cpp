#include "shell/items/SmallBlockPool.h"

#include <cstdint>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define SHELL_POOL_POISONS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SHELL_POOL_POISONS 1
#endif
#endif

#ifdef SHELL_POOL_POISONS
#include <sanitizer/asan_interface.h>
#endif

namespace shelltree {

namespace shell {

struct SmallBlockPool::FreeChunk {
    FreeChunk* next;
};

// Lies at the start of its slab, which is aligned to its size, so a chunk finds it by its address.
// It is followed by the size asked for of each chunk, a byte each, and then by the chunks.
struct SmallBlockPool::Slab {
    Slab* prev;
    Slab* next;
    FreeChunk* released;   // handed out again before the untouched chunks
    std::size_t untouched; // offset of the first chunk never handed out
    std::size_t used;
    std::size_t sizeClass;
};

namespace {

#ifdef SHELL_POOL_POISONS
// A poisoned granule after each chunk, so that an overflow of a chunk filled to its last byte
// meets poison rather than the next chunk.
constexpr std::size_t gap = SmallBlockPool::granule;
void poison(void* at, std::size_t size) {
    ASAN_POISON_MEMORY_REGION(at, size);
}
void unpoison(void* at, std::size_t size) {
    ASAN_UNPOISON_MEMORY_REGION(at, size);
}
#else
constexpr std::size_t gap = 0;
void poison(void*, std::size_t) {}
void unpoison(void*, std::size_t) {}
#endif

constexpr std::size_t chunkSize(std::size_t sizeClass) {
    return (sizeClass + 1) * SmallBlockPool::granule;
}
constexpr std::size_t stride(std::size_t sizeClass) {
    return chunkSize(sizeClass) + gap;
}

// Slab headers are found by masking a chunk's address, so slabs are aligned to their size.
static_assert((SmallBlockPool::slabSize & (SmallBlockPool::slabSize - 1)) == 0);

template <typename Slab> constexpr std::size_t firstChunk(std::size_t sizeClass) {
    const std::size_t sizesEnd = sizeof(Slab) + SmallBlockPool::slabSize / stride(sizeClass);
    return (sizesEnd + SmallBlockPool::granule - 1) / SmallBlockPool::granule *
           SmallBlockPool::granule;
}

static_assert(SmallBlockPool::largestChunk <= UINT8_MAX, "a chunk's size is kept in a byte");

template <typename Slab> std::uint8_t& sizeSlot(Slab* slab, const void* chunk) {
    const std::size_t offset = static_cast<std::size_t>(static_cast<const std::byte*>(chunk) -
                                                        reinterpret_cast<std::byte*>(slab));
    const std::size_t index =
        (offset - firstChunk<Slab>(slab->sizeClass)) / stride(slab->sizeClass);
    return reinterpret_cast<std::uint8_t*>(slab + 1)[index];
}

template <typename Slab> bool hasRoom(const Slab& slab) {
    return slab.released || slab.untouched + stride(slab.sizeClass) <= SmallBlockPool::slabSize;
}

template <typename Slab> void pushFront(Slab*& head, Slab* slab) {
    slab->prev = nullptr;
    slab->next = head;
    if (head)
        head->prev = slab;
    head = slab;
}

template <typename Slab> void unlink(Slab*& head, Slab* slab) {
    (slab->prev ? slab->prev->next : head) = slab->next;
    if (slab->next)
        slab->next->prev = slab->prev;
}

} // namespace

SmallBlockPool::~SmallBlockPool() {
    for (auto* lists : {&open_, &full_})
        for (Slab*& head : *lists)
            while (head) {
                Slab* slab = head;
                head = slab->next;
                deleteSlab(slab);
            }
}

void* SmallBlockPool::allocate(std::size_t size) {
    if (size > largestChunk)
        return nullptr;
    const std::size_t sizeClass = size == 0 ? 0 : (size - 1) / granule;
    std::lock_guard lock(mutex_);
    Slab* slab = open_[sizeClass] ? open_[sizeClass] : newSlab(sizeClass);
    if (!slab)
        return nullptr;
    std::byte* chunk;
    if (slab->released) {
        unpoison(slab->released, sizeof(FreeChunk));
        chunk = reinterpret_cast<std::byte*>(slab->released);
        slab->released = slab->released->next;
    } else {
        chunk = reinterpret_cast<std::byte*>(slab) + slab->untouched;
        slab->untouched += stride(sizeClass);
    }
    ++slab->used;
    sizeSlot(slab, chunk) = static_cast<std::uint8_t>(size);
    if (!hasRoom(*slab)) {
        unlink(open_[sizeClass], slab);
        pushFront(full_[sizeClass], slab);
    }
    // Only the bytes asked for, so that even an overflow into the chunk's slack is seen.
    poison(chunk, chunkSize(sizeClass));
    unpoison(chunk, size);
    return chunk;
}

bool SmallBlockPool::release(void* chunk) {
    if (!chunk)
        return false;
    std::lock_guard lock(mutex_);
    Slab* slab = slabOf(chunk);
    if (!slab)
        return false;
    const bool wasFull = !hasRoom(*slab);
    if (--slab->used == 0) {
        unlink(wasFull ? full_[slab->sizeClass] : open_[slab->sizeClass], slab);
        deleteSlab(slab);
        return true;
    }
    auto* freed = static_cast<FreeChunk*>(chunk);
    unpoison(freed, sizeof(FreeChunk));
    freed->next = slab->released;
    slab->released = freed;
    poison(freed, chunkSize(slab->sizeClass));
    if (wasFull) {
        unlink(full_[slab->sizeClass], slab);
        pushFront(open_[slab->sizeClass], slab);
    }
    return true;
}

std::optional<std::size_t> SmallBlockPool::sizeOf(const void* chunk) const {
    std::lock_guard lock(mutex_);
    Slab* slab = slabOf(chunk);
    if (!slab)
        return std::nullopt;
    return sizeSlot(slab, chunk);
}

std::size_t SmallBlockPool::slabCount() const {
    std::lock_guard lock(mutex_);
    return slabs_.size();
}

SmallBlockPool::Slab* SmallBlockPool::slabOf(const void* chunk) const {
    // Only a slab's own chunks lie in its aligned span, so the lookup of the span is exact.
    auto* slab = reinterpret_cast<Slab*>(reinterpret_cast<std::uintptr_t>(chunk) & ~(slabSize - 1));
    return chunk && slabs_.contains(slab) ? slab : nullptr;
}

SmallBlockPool::Slab* SmallBlockPool::newSlab(std::size_t sizeClass) {
    void* memory = std::aligned_alloc(slabSize, slabSize);
    if (!memory)
        return nullptr;
    const std::size_t first = firstChunk<Slab>(sizeClass);
    auto* slab = new (memory) Slab{nullptr, nullptr, nullptr, first, 0, sizeClass};
    try {
        slabs_.insert(slab);
    } catch (const std::bad_alloc&) {
        std::free(memory);
        return nullptr;
    }
    poison(static_cast<std::byte*>(memory) + first, slabSize - first);
    pushFront(open_[sizeClass], slab);
    return slab;
}

void SmallBlockPool::deleteSlab(Slab* slab) {
    slabs_.erase(slab);
    unpoison(slab, slabSize); // the heap hands the memory out again as it sees fit
    std::free(slab);
}

} // namespace shell

} // namespace shelltree
