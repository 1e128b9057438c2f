// A single-line edit. OnKeyPress sees each character key before the edit does and may replace
// it; character 0 swallows it.
#pragma once

#include "ShellTree/SuspendMacros.h"

#include "ShellTree/Export.h"
#include "ShellTree/vcl/WinControl.h"

#include <functional>

namespace shelltree {

using TKeyPressEvent = std::function<void(TObject* Sender, char& Key)>;

class SHELLTREE_EXPORT TEdit : public TWinControl {
public:
    explicit TEdit(TComponent* AOwner) : TWinControl(AOwner) {}

    const TKeyPressEvent& OnKeyPress() const { return FOnKeyPress; }
    void SetOnKeyPress(TKeyPressEvent handler) { FOnKeyPress = std::move(handler); }

    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
    static const TClassInfo& StaticClassInfo();

protected:
    // Runs OnKeyPress; the key as it leaves is what the edit gets (0: nothing).
    virtual void KeyPress(char& Key);
    std::unique_ptr<TWidgetPeer> CreatePeer(TPeerFactory& peers, TWidgetPeer* parent) override;

private:
    TKeyPressEvent FOnKeyPress;
};

} // namespace shelltree

#include "ShellTree/RestoreMacros.h"
