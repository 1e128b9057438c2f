// A frame with a caption around other controls.
#pragma once

#include "vcl/WinControl.h"

class TGroupBox : public TWinControl {
public:
    explicit TGroupBox(TComponent* AOwner) : TWinControl(AOwner) {}

    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
    static const TClassInfo& StaticClassInfo();

protected:
    std::unique_ptr<TWidgetPeer> CreatePeer(TWidgetPeer* parent) override;
};
