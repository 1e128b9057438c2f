// An allocator that takes its blocks from the real namespace's counted allocator and records what
// it was asked: the sizes allocated, the blocks freed, the blocks of its own still alive, and the
// frees of blocks it never handed out. It can be made to fail.
//
// A block freed into the wrong allocator never corrupts memory: one of this allocator's blocks
// freed straight into the real allocator stays among its live blocks, and a block it did not hand
// out goes on to the real allocator, where every other list comes from, and counts as misrouted.
#pragma once

#include "winapi/ComObject.h"
#include "winapi/ShlObj.h"

#include <set>
#include <vector>

namespace shelltree {

namespace support {

class CountingMalloc final : public ComObject<IMalloc, IID_IMalloc> {
public:
    static ComPtr<CountingMalloc> Create();

    int Allocations() const { return static_cast<int>(FSizes.size()); }
    const std::vector<SIZE_T>& AllocatedSizes() const { return FSizes; }
    const std::vector<void*>& FreedBlocks() const { return FFreed; }
    // Blocks handed out and not yet freed here.
    std::size_t LiveBlocks() const { return FLive.size(); }
    // Frees of blocks that this allocator did not hand out.
    int MisroutedFrees() const { return FMisrouted; }
    // From now on Alloc gives no memory.
    void Exhaust() { FExhausted = true; }

    void* Alloc(SIZE_T cb) override;
    void* Realloc(void* pv, SIZE_T cb) override;
    void Free(void* pv) override;
    SIZE_T GetSize(void* pv) override { return FInner.GetSize(pv); }
    int DidAlloc(void* pv) override { return FLive.count(pv) ? 1 : 0; }
    void HeapMinimize() override {}

private:
    ~CountingMalloc() override = default; // released through Release only
    CountingMalloc();

    IMalloc& FInner;
    std::vector<SIZE_T> FSizes;
    std::vector<void*> FFreed;
    std::set<void*> FLive;
    int FMisrouted = 0;
    bool FExhausted = false;
};

} // namespace support

} // namespace shelltree
