// The root of every counted interface, and the allocator interface.
#pragma once

#include "ShellTree/SuspendMacros.h"

#include "ShellTree/Export.h"
#include "ShellTree/winapi/WinTypes.h"

namespace shelltree {

// Slots 0 to 2 of every interface.
class SHELLTREE_EXPORT IUnknown {
public:
    virtual HRESULT QueryInterface(REFIID riid, void** ppv) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    ~IUnknown() = default; // lifetime is governed by Release, never by delete
};

class SHELLTREE_EXPORT IMalloc : public IUnknown {
public:
    virtual void* Alloc(SIZE_T cb) = 0;
    virtual void* Realloc(void* pv, SIZE_T cb) = 0;
    virtual void Free(void* pv) = 0;
    virtual SIZE_T GetSize(void* pv) = 0;
    virtual int DidAlloc(void* pv) = 0;
    virtual void HeapMinimize() = 0;

protected:
    ~IMalloc() = default;
};

// Placeholder for bind contexts; callers always pass nullptr.
class IBindCtx;

} // namespace shelltree

#include "ShellTree/RestoreMacros.h"
