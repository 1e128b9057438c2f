#include "winapi/ComPtr.h"

#include <gtest/gtest.h>

namespace shelltree {

namespace {

// Counts references and records when it would be destroyed.
class Counted final : public IUnknown {
public:
    HRESULT QueryInterface(REFIID, void** ppv) override {
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++references; }
    ULONG Release() override { return --references; }

    ULONG references = 1;
};

TEST(ComPtr, CountsReferencesThroughItsLife) {
    Counted object;
    {
        ComPtr<Counted> first(&object); // takes a reference of its own
        EXPECT_EQ(object.references, 2u);
        ComPtr<Counted> copy = first;
        EXPECT_EQ(object.references, 3u);
        ComPtr<Counted> moved = std::move(copy);
        EXPECT_EQ(object.references, 3u);
        EXPECT_FALSE(copy);
        copy = moved; // copy-assign into an empty pointer
        EXPECT_EQ(object.references, 4u);
        const ComPtr<Counted>& self = copy;
        copy = self; // self-assignment keeps the count
        EXPECT_EQ(object.references, 4u);
        copy = nullptr;
        EXPECT_EQ(object.references, 3u);
        moved.reset();
        EXPECT_EQ(object.references, 2u);
        EXPECT_EQ(first.get(), &object);
    }
    EXPECT_EQ(object.references, 1u);
}

TEST(ComPtr, AdoptDetachAndPutHandOverWithoutCounting) {
    Counted object;
    object.AddRef(); // the reference that adopt takes over
    ComPtr<Counted> adopted = ComPtr<Counted>::adopt(&object);
    EXPECT_EQ(object.references, 2u);
    Counted* raw = adopted.detach();
    EXPECT_EQ(raw, &object);
    EXPECT_FALSE(adopted);
    EXPECT_EQ(object.references, 2u);

    ComPtr<Counted> slot = ComPtr<Counted>::adopt(raw);
    Counted** out = slot.put(); // releases what it held
    EXPECT_EQ(object.references, 1u);
    EXPECT_EQ(*out, nullptr);
    object.AddRef();
    *out = &object; // as an out parameter would
    EXPECT_EQ(slot, ComPtr<Counted>(&object));
    slot.reset();
    EXPECT_EQ(object.references, 1u);
}

TEST(ComPtr, APointerToAClassHandsItsReferenceToAPointerToTheInterfaceItImplements) {
    Counted object;
    object.AddRef(); // the reference that the class's pointer adopts
    ComPtr<Counted> derived = ComPtr<Counted>::adopt(&object);
    ComPtr<IUnknown> base = std::move(derived);
    EXPECT_FALSE(derived);
    EXPECT_EQ(base.get(), &object);
    EXPECT_EQ(object.references, 2u);
    base.reset();
    EXPECT_EQ(object.references, 1u);
}

} // namespace

} // namespace shelltree
