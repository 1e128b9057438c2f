#include "shell/items/ShellAllocator.h"

#include "shell/items/SmallBlockPool.h"
#include "winapi/ShlObj.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace shelltree {

namespace {

using shell::SmallBlockPool;

std::atomic<std::size_t> liveBlocks{0};

// Small blocks come from the pool, which knows their sizes; a larger one carries its size in a
// header before it.
struct alignas(SmallBlockPool::granule) BlockHeader {
    std::size_t size;
};
static_assert(sizeof(BlockHeader) == SmallBlockPool::granule);
static_assert(alignof(std::max_align_t) <= SmallBlockPool::granule);

SmallBlockPool& pool() {
    static auto* blocks = new SmallBlockPool; // never destroyed: lists may be freed at exit
    return *blocks;
}

void* newBlock(std::size_t size) {
    if (size <= SmallBlockPool::largestChunk)
        return pool().allocate(size);
    if (size + sizeof(BlockHeader) < size)
        return nullptr;
    auto* header = static_cast<BlockHeader*>(std::malloc(sizeof(BlockHeader) + size));
    if (!header)
        return nullptr;
    header->size = size;
    return header + 1;
}

std::size_t sizeOfBlock(void* block) {
    if (const std::optional<std::size_t> size = pool().sizeOf(block))
        return *size;
    return (static_cast<BlockHeader*>(block) - 1)->size;
}

void deleteBlock(void* block) {
    if (!pool().release(block))
        std::free(static_cast<BlockHeader*>(block) - 1);
}

// One object for the whole process; it is never destroyed, so its reference count is moot.
class CountedMalloc final : public IMalloc {
public:
    HRESULT QueryInterface(REFIID riid, void** ppv) override {
        if (!ppv)
            return E_POINTER;
        if (riid == IID_IUnknown || riid == IID_IMalloc) {
            *ppv = this;
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }

    void* Alloc(SIZE_T cb) override {
        void* block = newBlock(cb);
        if (block)
            ++liveBlocks;
        return block;
    }
    void* Realloc(void* pv, SIZE_T cb) override {
        if (!pv)
            return Alloc(cb);
        if (cb == 0) {
            Free(pv);
            return nullptr;
        }
        void* block = newBlock(cb);
        if (!block)
            return nullptr; // the old block stays valid and counted
        std::memcpy(block, pv, std::min(sizeOfBlock(pv), cb));
        deleteBlock(pv);
        return block;
    }
    void Free(void* pv) override {
        if (!pv)
            return;
        --liveBlocks;
        deleteBlock(pv);
    }
    SIZE_T GetSize(void* pv) override { return pv ? sizeOfBlock(pv) : static_cast<SIZE_T>(-1); }
    // Without a registry of blocks the allocator cannot tell its own from others'.
    int DidAlloc(void* pv) override { return pv ? -1 : 0; }
    void HeapMinimize() override {}
};

CountedMalloc& processAllocator() {
    static CountedMalloc allocator; // stateless, so usable by statics that free lists at exit
    return allocator;
}

} // namespace

namespace shell {

std::size_t AllocatorLiveBlocks() {
    return liveBlocks.load();
}

IMalloc& ProcessAllocator() {
    return processAllocator();
}

} // namespace shell

} // namespace shelltree
