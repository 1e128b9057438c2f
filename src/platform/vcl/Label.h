// A static text.
#pragma once

#include "vcl/Control.h"

class TLabel : public TControl {
public:
    explicit TLabel(TComponent* AOwner) : TControl(AOwner) {}

    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
    static const TClassInfo& StaticClassInfo();

protected:
    std::unique_ptr<TWidgetPeer> CreatePeer(TWidgetPeer* parent) override;
};
