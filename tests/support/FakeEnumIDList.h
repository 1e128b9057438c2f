// An enumerator over a fixed run of items, handing each over as a new single-item list from the
// shell's counted allocator. It can be told to break off with an error after some items, and
// a test can watch (or slow) each call.
#pragma once

#include "support/ItemLists.h"

#include "winapi/ComObject.h"
#include "winapi/ShlObj.h"

#include <functional>
#include <optional>
#include <vector>

namespace shelltree {

namespace support {

class FakeEnumIDList final : public ComObject<IEnumIDList, IID_IEnumIDList> {
public:
    struct Break {
        std::size_t after; // items handed over before the error
        HRESULT status;
    };

    // Called at the start of every Next.
    using Watch = std::function<void()>;

    static ComPtr<FakeEnumIDList> Create(std::vector<ItemBytes> items,
                                         std::optional<Break> breakOff = std::nullopt,
                                         Watch watch = nullptr);

    // Hands over one item per call (celt must be 1); S_FALSE with nothing at the end.
    HRESULT Next(ULONG celt, LPITEMIDLIST* rgelt, ULONG* pceltFetched) override;
    HRESULT Skip(ULONG celt) override;            // E_NOTIMPL
    HRESULT Reset() override;                     // E_NOTIMPL
    HRESULT Clone(IEnumIDList** ppenum) override; // E_NOTIMPL

    ULONG RefCount() const { return references(); }

private:
    ~FakeEnumIDList() override = default; // released through Release only
    FakeEnumIDList(std::vector<ItemBytes> items, std::optional<Break> breakOff, Watch watch);

    std::vector<ItemBytes> FItems;
    std::optional<Break> FBreak;
    Watch FWatch;
    std::size_t FNext = 0;
};

} // namespace support

} // namespace shelltree
