/*
 * Checks who destroys whom among components, and that the loading and designing flags stay apart.
 * Each TNoted writes its name to the shared list gone as it is destroyed, so the first test can
 * compare the whole order of destruction; it empties the list first.
 */
#include "vcl/ClassInfo.h"
#include "vcl/Classes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace shelltree {

namespace {

std::vector<std::string> gone;

class TNoted : public TComponent {
public:
    TNoted(TComponent* owner, std::string name) : TComponent(owner) { SetName(std::move(name)); }
    ~TNoted() override { gone.push_back(Name()); }
    using TComponent::Loaded;
};

TEST(ComponentTest, AnOwnerDestroysWhatItOwnsTheLastFirstAndAChildLeavesItsOwner) {
    gone.clear();
    auto owner = std::make_unique<TNoted>(nullptr, "owner");
    auto* a = new TNoted(owner.get(), "a");
    new TNoted(owner.get(), "b");
    new TNoted(a, "a1"); // owned by a
    auto* c = new TNoted(owner.get(), "c");
    ASSERT_EQ(owner->ComponentCount(), 3);
    EXPECT_EQ(owner->Components(2), c);
    EXPECT_EQ(owner->FindComponent("A"), a) << "names compare case-insensitively";
    EXPECT_EQ(owner->FindComponent("a1"), nullptr) << "only its own components";
    EXPECT_EQ(owner->FindComponent(""), nullptr);

    delete c;
    EXPECT_EQ(owner->ComponentCount(), 2);
    EXPECT_EQ(owner->FindComponent("c"), nullptr);
    owner.reset();
    // c was deleted by itself earlier. The owner's own destructor body notes its name before the
    // base class destroys what is owned, so owner comes before b and a, and a before its a1.
    EXPECT_EQ(gone, (std::vector<std::string>{"c", "owner", "b", "a", "a1"}));
}

TEST(ComponentTest, LoadedEndsLoadingAndDesigningIsAFlagOfItsOwn) {
    TNoted c(nullptr, "c");
    EXPECT_TRUE(c.ComponentState().Empty());
    c.SetDesigning(true);
    EXPECT_TRUE(c.ComponentState().Contains(csDesigning));
    c.Loaded();
    EXPECT_TRUE(c.ComponentState().Contains(csDesigning)) << "Loaded clears csLoading only";
    c.SetDesigning(false);
    EXPECT_TRUE(c.ComponentState().Empty());
}

} // namespace

} // namespace shelltree
