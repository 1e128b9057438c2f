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

// Under AddressSanitizer every block comes from malloc, so that the sanitizer sees each one.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool poolSmallBlocks = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool poolSmallBlocks = false;
#else
constexpr bool poolSmallBlocks = true;
#endif
#else
constexpr bool poolSmallBlocks = true;
#endif

// Each block carries its size and origin in a header, so GetSize and Free need no side table.
struct alignas(SmallBlockPool::granule) BlockHeader {
    std::size_t size;
    std::size_t sizeClass; // of the pool's chunk, or fromMalloc
};
constexpr std::size_t fromMalloc = ~std::size_t{0};
static_assert(sizeof(BlockHeader) == SmallBlockPool::granule);
static_assert(alignof(std::max_align_t) <= SmallBlockPool::granule);

BlockHeader* headerOf(void* pv) {
    return static_cast<BlockHeader*>(pv) - 1;
}

SmallBlockPool& pool() {
    static auto* blocks = new SmallBlockPool; // never destroyed: lists may be freed at exit
    return *blocks;
}

BlockHeader* newBlock(std::size_t size) {
    const std::size_t total = sizeof(BlockHeader) + size;
    if (total < size)
        return nullptr;
    BlockHeader* header;
    if (poolSmallBlocks && total <= SmallBlockPool::largestChunk) {
        const std::size_t sizeClass = SmallBlockPool::classOf(total);
        header = static_cast<BlockHeader*>(pool().allocate(sizeClass));
        if (header)
            header->sizeClass = sizeClass;
    } else {
        header = static_cast<BlockHeader*>(std::malloc(total));
        if (header)
            header->sizeClass = fromMalloc;
    }
    if (header)
        header->size = size;
    return header;
}

void deleteBlock(BlockHeader* header) {
    if (header->sizeClass == fromMalloc)
        std::free(header);
    else
        pool().release(header, header->sizeClass);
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
