// The root of the class tree and the component: ownership, names and the loading states.
#pragma once

#include "ShellTree/SuspendMacros.h"

#include "ShellTree/Export.h"
#include "ShellTree/vcl/Set.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace shelltree {

class TClassInfo;

class SHELLTREE_EXPORT TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;
};

enum TComponentStateItem : std::uint8_t {
    csLoading,   // stored values are being applied; cleared by TComponent::Loaded
    csReading,   // this component's own stored values are being applied
    csDesigning, // the component lives in a designer
    csDestroying // the destructor has begun; no more events
};
using TComponentState = TSet<TComponentStateItem>;

// A component belongs to its owner, which destroys it; destroying a component first takes it out
// of its owner. Properties are getters named as the property and setters named Set + property.
class SHELLTREE_EXPORT TComponent : public TObject {
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override; // destroys the owned components, the last inserted first

    TComponent* Owner() const { return FOwner; }

    const std::string& Name() const { return FName; }
    void SetName(std::string AName) { FName = std::move(AName); }

    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    TComponent* Components(int index) const {
        return FComponents.at(static_cast<std::size_t>(index)).get();
    }
    // The owned component of that name (names compare case-insensitively), or nullptr.
    TComponent* FindComponent(std::string_view AName) const;

    TComponentState ComponentState() const { return FComponentState; }
    void SetDesigning(bool designing);

    // The published properties and methods of the most derived class.
    virtual const TClassInfo& ClassInfo() const;
    static const TClassInfo& StaticClassInfo();

protected:
    // Called once after every stored value of the form resource has been applied; the base
    // clears csLoading, so an override calls it before it relies on the loaded state.
    virtual void Loaded();
    void SetComponentState(TComponentStateItem item, bool on);
    // Hands the owned components over to the end of the process, never destroyed but still
    // reachable: for what cannot be torn down safely at exit.
    void AbandonComponents();

private:
    friend class TReader;

    TComponent* FOwner;
    std::string FName;
    std::vector<std::unique_ptr<TComponent>> FComponents;
    TComponentState FComponentState;
};

// Names of components and properties compare as the platform compares identifiers.
SHELLTREE_EXPORT bool SameText(std::string_view a, std::string_view b);

} // namespace shelltree

#include "ShellTree/RestoreMacros.h"
