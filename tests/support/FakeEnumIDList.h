// An enumerator over a fixed run of items, handing each over as a new single-item list from the
// shell's counted allocator. It can be told to break off with an error after some items.
#pragma once

#include "ItemLists.h"

#include "ComPtr.h"
#include "ShlObj.h"

#include <optional>
#include <vector>

namespace fake {

class FakeEnumIDList final : public IEnumIDList {
public:
    struct Break {
        std::size_t after; // items handed over before the error
        HRESULT status;
    };

    static ComPtr<FakeEnumIDList> Create(std::vector<ItemBytes> items,
                                         std::optional<Break> breakOff = std::nullopt);

    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    ULONG AddRef() override { return ++FRefCount; }
    ULONG Release() override;

    // Hands over one item per call (celt must be 1); S_FALSE with nothing at the end.
    HRESULT Next(ULONG celt, LPITEMIDLIST* rgelt, ULONG* pceltFetched) override;
    HRESULT Skip(ULONG celt) override;            // E_NOTIMPL
    HRESULT Reset() override;                     // E_NOTIMPL
    HRESULT Clone(IEnumIDList** ppenum) override; // E_NOTIMPL

    ULONG RefCount() const { return FRefCount; }

private:
    FakeEnumIDList(std::vector<ItemBytes> items, std::optional<Break> breakOff);
    ~FakeEnumIDList() = default;

    std::vector<ItemBytes> FItems;
    std::optional<Break> FBreak;
    std::size_t FNext = 0;
    ULONG FRefCount = 0;
};

} // namespace fake
