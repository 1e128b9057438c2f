// A check box. OnClick runs whenever Checked changes, whether the user or code changed it (not
// while the box is being loaded).
#pragma once

#include "ShellTree/SuspendMacros.h"

#include "ShellTree/Export.h"
#include "ShellTree/vcl/WinControl.h"

namespace shelltree {

class SHELLTREE_EXPORT TCheckBox : public TWinControl {
public:
    explicit TCheckBox(TComponent* AOwner) : TWinControl(AOwner) {}

    bool Checked() const { return FChecked; }
    void SetChecked(bool value);

    const TNotifyEvent& OnClick() const { return FOnClick; }
    void SetOnClick(TNotifyEvent handler) { FOnClick = std::move(handler); }

    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
    static const TClassInfo& StaticClassInfo();

protected:
    virtual void Click();
    std::unique_ptr<TWidgetPeer> CreatePeer(TPeerFactory& peers, TWidgetPeer* parent) override;
    void PeerCreated() override;

private:
    bool FChecked = false;
    TNotifyEvent FOnClick;
};

} // namespace shelltree

#include "ShellTree/RestoreMacros.h"
