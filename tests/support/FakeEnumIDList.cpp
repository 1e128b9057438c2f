/*
 * Serves a fixed row of items one by one, with FNext as the position. Next runs the watch first,
 * even for a call it then refuses, and checks the arguments, the break and the end in that order.
 */
#include "support/FakeEnumIDList.h"

namespace shelltree {

namespace support {

ComPtr<FakeEnumIDList> FakeEnumIDList::Create(std::vector<ItemBytes> items,
                                              std::optional<Break> breakOff, Watch watch) {
    return ComPtr<FakeEnumIDList>::adopt(
        new FakeEnumIDList(std::move(items), breakOff, std::move(watch)));
}

FakeEnumIDList::FakeEnumIDList(std::vector<ItemBytes> items, std::optional<Break> breakOff,
                               Watch watch)
    : FItems(std::move(items)), FBreak(breakOff), FWatch(std::move(watch)) {}

HRESULT FakeEnumIDList::Next(ULONG celt, LPITEMIDLIST* rgelt, ULONG* pceltFetched) {
    if (FWatch)
        FWatch();
    if (celt != 1 || !rgelt)
        return E_INVALIDARG;
    // Tested before the end, so with three items a break after 3 gives the error in place of
    // S_FALSE. FNext stays put, so later calls fail alike.
    if (FBreak && FNext == FBreak->after)
        return FBreak->status;
    if (FNext == FItems.size()) {
        if (pceltFetched)
            *pceltFetched = 0;
        return S_FALSE;
    }
    *rgelt = AllocateList({FItems[FNext++]});
    if (pceltFetched)
        *pceltFetched = 1;
    return S_OK;
}

// Nothing here walks back or forks an enumeration.
HRESULT FakeEnumIDList::Skip(ULONG) {
    return E_NOTIMPL;
}

HRESULT FakeEnumIDList::Reset() {
    return E_NOTIMPL;
}

HRESULT FakeEnumIDList::Clone(IEnumIDList**) {
    return E_NOTIMPL;
}

} // namespace support

} // namespace shelltree
