// A push button. "&" in the caption marks the accelerator key ("&&" is a plain "&").
#pragma once

#include "ShellTree/SuspendMacros.h"

#include "ShellTree/Export.h"
#include "ShellTree/vcl/WinControl.h"

namespace shelltree {

class SHELLTREE_EXPORT TButton : public TWinControl {
public:
    explicit TButton(TComponent* AOwner) : TWinControl(AOwner) {}

    // Runs OnClick, as a click of the user does.
    virtual void Click();

    const TNotifyEvent& OnClick() const { return FOnClick; }
    void SetOnClick(TNotifyEvent handler) { FOnClick = std::move(handler); }

    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
    static const TClassInfo& StaticClassInfo();

protected:
    std::unique_ptr<TWidgetPeer> CreatePeer(TPeerFactory& peers, TWidgetPeer* parent) override;

private:
    TNotifyEvent FOnClick;
};

} // namespace shelltree

#include "ShellTree/RestoreMacros.h"
