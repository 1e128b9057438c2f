/*
 * Walks a string of items by byte offset, reading each item's own count to find the next one. Next
 * copies items out as separate lists, while Skip, Reset and Clone only deal with the position.
 */
#include "shell/items/ItemEnumerator.h"

#include "shell/items/ItemIdList.h"

#include <cstring>
#include <utility>

namespace shelltree {

namespace shell {

std::size_t ItemEnumerator::sizeOfNext() const {
    // Valid only before the end, since it reads the count at next_.
    return ItemSize(reinterpret_cast<const BYTE*>(items_.data() + next_));
}

HRESULT ItemEnumerator::Next(ULONG celt, LPITEMIDLIST* rgelt, ULONG* pceltFetched) {
    if (pceltFetched)
        *pceltFetched = 0;
    // The fetched count may be left out only for a single item, where S_OK or S_FALSE already
    // tells whether one came.
    if (!rgelt || (celt != 1 && !pceltFetched))
        return E_INVALIDARG;
    ULONG fetched = 0;
    const std::size_t first = next_;
    for (; fetched < celt && !atEnd(); ++fetched) {
        const std::size_t size = sizeOfNext();
        rgelt[fetched] = NewList(std::string_view(items_).substr(next_, size));
        if (!rgelt[fetched]) { // hand over nothing and stay where the call began
            for (ULONG i = 0; i < fetched; ++i)
                FreeList(std::exchange(rgelt[i], nullptr));
            next_ = first;
            return E_OUTOFMEMORY;
        }
        next_ += size;
    }
    if (pceltFetched)
        *pceltFetched = fetched;
    // With three items left, asking for five hands over three and gives S_FALSE; asking for none
    // gives S_OK.
    return fetched == celt ? S_OK : S_FALSE;
}

HRESULT ItemEnumerator::Skip(ULONG celt) {
    for (; celt > 0 && !atEnd(); --celt)
        next_ += sizeOfNext();
    return celt == 0 ? S_OK : S_FALSE;
}

HRESULT ItemEnumerator::Reset() {
    next_ = 0;
    return S_OK;
}

HRESULT ItemEnumerator::Clone(IEnumIDList** ppenum) {
    if (!ppenum)
        return E_POINTER;
    // The clone has its own copy of the items and goes on from the same position, independent of
    // this enumerator.
    auto* clone = new ItemEnumerator(items_);
    clone->next_ = next_;
    *ppenum = clone;
    return S_OK;
}

} // namespace shell

} // namespace shelltree
