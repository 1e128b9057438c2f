#include "shell/ShellAllocator.h"

#include "shell/SmallBlockPool.h"
#include "winapi/ShlObj.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>

namespace {

using shell::SmallBlockPool;

std::atomic<std::size_t> liveBlocks{0};

// Each block carries its size in a header, so GetSize and Free need no side table; the size also
// tells where the block came from.
struct alignas(SmallBlockPool::granule) BlockHeader {
    std::size_t size;
};
static_assert(sizeof(BlockHeader) == SmallBlockPool::granule);
static_assert(alignof(std::max_align_t) <= SmallBlockPool::granule);

BlockHeader* headerOf(void* pv) {
    return static_cast<BlockHeader*>(pv) - 1;
}

SmallBlockPool& pool() {
    static auto* blocks = new SmallBlockPool; // never destroyed: lists may be freed at exit
    return *blocks;
}

bool fromPool(std::size_t total) {
    return total <= SmallBlockPool::largestChunk;
}

BlockHeader* newBlock(std::size_t size) {
    const std::size_t total = sizeof(BlockHeader) + size;
    if (total < size)
        return nullptr;
    auto* header =
        static_cast<BlockHeader*>(fromPool(total) ? pool().allocate(total) : std::malloc(total));
    if (header)
        header->size = size;
    return header;
}

void deleteBlock(BlockHeader* header) {
    if (fromPool(sizeof(BlockHeader) + header->size))
        pool().release(header);
    else
        std::free(header);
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
        BlockHeader* header = newBlock(cb);
        if (!header)
            return nullptr;
        ++liveBlocks;
        return header + 1;
    }
    void* Realloc(void* pv, SIZE_T cb) override {
        if (!pv)
            return Alloc(cb);
        if (cb == 0) {
            Free(pv);
            return nullptr;
        }
        BlockHeader* old = headerOf(pv);
        BlockHeader* header = newBlock(cb);
        if (!header)
            return nullptr; // the old block stays valid and counted
        std::memcpy(header + 1, pv, std::min(old->size, cb));
        deleteBlock(old);
        return header + 1;
    }
    void Free(void* pv) override {
        if (!pv)
            return;
        --liveBlocks;
        deleteBlock(headerOf(pv));
    }
    SIZE_T GetSize(void* pv) override { return pv ? headerOf(pv)->size : static_cast<SIZE_T>(-1); }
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
