/*
 * Implements ownership between components: a component enters its owner's list on construction and
 * leaves it on destruction. Deletion can start from either end, from the owner or directly on the
 * component, and the destructor handles both. The loading and designing flags are kept here as a
 * set of states.
 */
#include "vcl/Classes.h"

#include "vcl/ClassInfo.h"
#include "winapi/TextConv.h"

#include <algorithm>

namespace shelltree {

bool SameText(std::string_view a, std::string_view b) {
    return EqualIgnoringAsciiCase(a, b);
}

TComponent::TComponent(TComponent* AOwner) : FOwner(AOwner) {
    if (FOwner)
        FOwner->FComponents.emplace_back(this);
}

TComponent::~TComponent() {
    FComponentState.Include(csDestroying);
    while (!FComponents.empty()) {
        std::unique_ptr<TComponent> last = std::move(FComponents.back());
        FComponents.pop_back();
        // With no owner set, the child's destructor skips the search for itself in the list.
        last->FOwner = nullptr; // already out of the list
    }
    // Reached with an owner when the component is deleted directly and so still sits in the list.
    // Erasing the entry without releasing it first would delete the component a second time.
    if (FOwner) {
        auto& siblings = FOwner->FComponents;
        auto it = std::ranges::find(siblings, this, &std::unique_ptr<TComponent>::get);
        if (it != siblings.end()) {
            (void)it->release(); // this destructor is the deletion
            siblings.erase(it);
        }
    }
}

TComponent* TComponent::FindComponent(std::string_view AName) const {
    // Components without a name hold an empty one, so an empty search would otherwise match the
    // first of them.
    if (AName.empty())
        return nullptr;
    for (const auto& c : FComponents)
        if (SameText(c->Name(), AName))
            return c.get();
    return nullptr;
}

void TComponent::SetDesigning(bool designing) {
    SetComponentState(csDesigning, designing);
}

void TComponent::SetComponentState(TComponentStateItem item, bool on) {
    if (on)
        FComponentState.Include(item);
    else
        FComponentState.Exclude(item);
}

void TComponent::AbandonComponents() {
    // The vector is allocated and never deleted, so no static destructor runs at exit to destroy
    // its contents.
    static auto* const abandoned = new std::vector<std::unique_ptr<TComponent>>();
    for (auto& c : FComponents)
        abandoned->push_back(std::move(c));
    FComponents.clear();
}

void TComponent::Loaded() {
    FComponentState.Exclude(csLoading);
}

const TClassInfo& TComponent::StaticClassInfo() {
    static const TClassInfo info("TComponent", nullptr);
    return info;
}

const TClassInfo& TComponent::ClassInfo() const {
    return StaticClassInfo();
}

} // namespace shelltree
