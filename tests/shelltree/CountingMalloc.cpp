/*
 * Records each request before passing it on, so an allocation refused after Exhaust and a free of
 * null are in the records too.
 */
#include "CountingMalloc.h"

ComPtr<CountingMalloc> CountingMalloc::Create() {
    return ComPtr<CountingMalloc>::adopt(new CountingMalloc);
}

CountingMalloc::CountingMalloc() {
    IMalloc* inner = nullptr;
    SHGetMalloc(&inner);
    FInner = ComPtr<IMalloc>::adopt(inner);
}

void* CountingMalloc::Alloc(SIZE_T cb) {
    FSizes.push_back(cb);
    return FExhausted ? nullptr : FInner->Alloc(cb);
}

void CountingMalloc::Free(void* pv) {
    FFreed.push_back(pv);
    FInner->Free(pv);
}
