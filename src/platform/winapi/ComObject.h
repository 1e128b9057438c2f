// The IUnknown part of an object that implements one interface: a reference count that starts at
// one (the creator's, taken over with ComPtr::adopt) and deletes the object when it reaches zero,
// and QueryInterface for IUnknown and the interface itself.
#pragma once

#include "winapi/ComPtr.h"

#include <atomic>
#include <utility>

namespace shelltree {

template <class Interface, const IID& InterfaceId> class ComObject : public Interface {
public:
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;

    HRESULT QueryInterface(REFIID riid, void** ppv) override {
        if (!ppv)
            return E_POINTER;
        if (riid == IID_IUnknown || riid == InterfaceId) {
            AddRef();
            *ppv = static_cast<Interface*>(this);
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++references_; }
    ULONG Release() override {
        const ULONG left = --references_;
        if (left == 0)
            delete this;
        return left;
    }

protected:
    ComObject() = default;
    virtual ~ComObject() = default;

    ULONG references() const { return references_; }

private:
    std::atomic<ULONG> references_{1};
};

// A new object with the one reference it starts with, owned by the result.
template <class T, class... Args> ComPtr<T> MakeCounted(Args&&... args) {
    return ComPtr<T>::adopt(new T(std::forward<Args>(args)...));
}

} // namespace shelltree
