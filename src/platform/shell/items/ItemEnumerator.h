// An enumerator over a run of items gathered in advance: each Next hands over a new single-item
// list.
#pragma once

#include "winapi/ComObject.h"
#include "winapi/ShlObj.h"

#include <string>

namespace shelltree {

namespace shell {

class ItemEnumerator final : public ComObject<IEnumIDList, IID_IEnumIDList> {
public:
    // items: items back to back, each its count then its data, without a terminator.
    explicit ItemEnumerator(std::string items) : items_(std::move(items)) {}

    HRESULT Next(ULONG celt, LPITEMIDLIST* rgelt, ULONG* pceltFetched) override;
    HRESULT Skip(ULONG celt) override;
    HRESULT Reset() override;
    HRESULT Clone(IEnumIDList** ppenum) override;

private:
    ~ItemEnumerator() override = default; // released through Release only
    bool atEnd() const { return next_ >= items_.size(); }
    std::size_t sizeOfNext() const;

    const std::string items_;
    std::size_t next_ = 0; // offset of the item the next call hands over
};

} // namespace shell

} // namespace shelltree
