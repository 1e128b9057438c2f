#include "CountingMalloc.h"

ComPtr<CountingMalloc> CountingMalloc::Create() {
    return ComPtr<CountingMalloc>(new CountingMalloc);
}

CountingMalloc::CountingMalloc() {
    IMalloc* inner = nullptr;
    SHGetMalloc(&inner);
    FInner = ComPtr<IMalloc>::adopt(inner);
}

HRESULT CountingMalloc::QueryInterface(REFIID riid, void** ppv) {
    if (!ppv)
        return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IMalloc) {
        AddRef();
        *ppv = static_cast<IMalloc*>(this);
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

ULONG CountingMalloc::Release() {
    const ULONG count = --FRefCount;
    if (count == 0)
        delete this;
    return count;
}

void* CountingMalloc::Alloc(SIZE_T cb) {
    FSizes.push_back(cb);
    return FExhausted ? nullptr : FInner->Alloc(cb);
}

void CountingMalloc::Free(void* pv) {
    FFreed.push_back(pv);
    FInner->Free(pv);
}
