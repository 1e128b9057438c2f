#include "ShellAllocator.h"

#include "ShlObj.h"

#include <atomic>
#include <cstdlib>

namespace {

std::atomic<std::size_t> liveBlocks{0};

// Each block carries its size in a header, so GetSize needs no side table; the header is as
// aligned as malloc's own blocks.
struct alignas(std::max_align_t) BlockHeader {
    std::size_t size;
};

BlockHeader* headerOf(void* pv) {
    return static_cast<BlockHeader*>(pv) - 1;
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
        auto* header = static_cast<BlockHeader*>(std::malloc(sizeof(BlockHeader) + cb));
        if (!header)
            return nullptr;
        header->size = cb;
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
        auto* header =
            static_cast<BlockHeader*>(std::realloc(headerOf(pv), sizeof(BlockHeader) + cb));
        if (!header)
            return nullptr; // the old block stays valid and counted
        header->size = cb;
        return header + 1;
    }
    void Free(void* pv) override {
        if (!pv)
            return;
        --liveBlocks;
        std::free(headerOf(pv));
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

} // namespace shell

HRESULT SHGetMalloc(IMalloc** ppMalloc) {
    if (!ppMalloc)
        return E_POINTER;
    *ppMalloc = &processAllocator();
    return S_OK;
}
