// An enumerator over a run of items gathered in advance: each Next hands over a new single-item
// list.
#pragma once

#include "ShlObj.h"

#include <atomic>
#include <string>

namespace shell {

class ItemEnumerator final : public IEnumIDList {
public:
    // items: items back to back, each its count then its data, without a terminator.
    explicit ItemEnumerator(std::string items) : items_(std::move(items)) {}
    ItemEnumerator(const ItemEnumerator&) = delete;
    ItemEnumerator& operator=(const ItemEnumerator&) = delete;

    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    ULONG AddRef() override;
    ULONG Release() override;

    HRESULT Next(ULONG celt, LPITEMIDLIST* rgelt, ULONG* pceltFetched) override;
    HRESULT Skip(ULONG celt) override;
    HRESULT Reset() override;
    HRESULT Clone(IEnumIDList** ppenum) override;

private:
    ~ItemEnumerator() = default;
    bool atEnd() const { return next_ >= items_.size(); }
    std::size_t sizeOfNext() const;

    std::atomic<ULONG> references_{1};
    const std::string items_;
    std::size_t next_ = 0; // offset of the item the next call hands over
};

} // namespace shell
