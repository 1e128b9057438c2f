// An allocator that passes every call to the shell's counted allocator and records what it was
// asked, so a test can see how many blocks a routine took and gave back, and can make it fail.
#pragma once

#include "winapi/ComObject.h"
#include "winapi/ShlObj.h"

#include <vector>

class CountingMalloc final : public ComObject<IMalloc, IID_IMalloc> {
public:
    static ComPtr<CountingMalloc> Create();

    int Allocations() const { return static_cast<int>(FSizes.size()); }
    const std::vector<SIZE_T>& AllocatedSizes() const { return FSizes; }
    const std::vector<void*>& FreedBlocks() const { return FFreed; }
    // From now on Alloc gives no memory.
    void Exhaust() { FExhausted = true; }

    void* Alloc(SIZE_T cb) override;
    void* Realloc(void* pv, SIZE_T cb) override { return FInner->Realloc(pv, cb); }
    void Free(void* pv) override;
    SIZE_T GetSize(void* pv) override { return FInner->GetSize(pv); }
    int DidAlloc(void* pv) override { return FInner->DidAlloc(pv); }
    void HeapMinimize() override {}

private:
    ~CountingMalloc() override = default; // released through Release only
    CountingMalloc();

    ComPtr<IMalloc> FInner;
    std::vector<SIZE_T> FSizes;
    std::vector<void*> FFreed;
    bool FExhausted = false;
};
