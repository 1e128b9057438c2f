/*
 * Passes requests on to the process's allocator and keeps the set of blocks it handed out. A block
 * from outside that set is counted as misrouted when freed or reallocated, and the request is
 * still carried out.
 */
#include "support/CountingMalloc.h"

#include "shell/items/ShellAllocator.h"

namespace shelltree {

namespace support {

ComPtr<CountingMalloc> CountingMalloc::Create() {
    return ComPtr<CountingMalloc>::adopt(new CountingMalloc);
}

CountingMalloc::CountingMalloc() : FInner(shell::ProcessAllocator()) {}

void* CountingMalloc::Alloc(SIZE_T cb) {
    FSizes.push_back(cb);
    void* block = FExhausted ? nullptr : FInner.Alloc(cb);
    if (block)
        FLive.insert(block);
    return block;
}

void* CountingMalloc::Realloc(void* pv, SIZE_T cb) {
    // Reallocating null is a plain allocation, so it is not misrouted.
    if (pv && !FLive.count(pv))
        ++FMisrouted;
    void* block = FInner.Realloc(pv, cb);
    // A failed reallocation leaves the old block alive; a size of zero frees it.
    if (block || cb == 0)
        FLive.erase(pv);
    if (block)
        FLive.insert(block);
    return block;
}

void CountingMalloc::Free(void* pv) {
    FFreed.push_back(pv);
    if (!pv)
        return;
    if (!FLive.erase(pv))
        ++FMisrouted;
    FInner.Free(pv);
}

} // namespace support

} // namespace shelltree
