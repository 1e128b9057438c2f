// A static text. As on the platform, it sizes itself to its caption (AutoSize) unless told not to.
#pragma once

#include "ShellTree/SuspendMacros.h"

#include "ShellTree/Export.h"
#include "ShellTree/vcl/Control.h"

namespace shelltree {

class SHELLTREE_EXPORT TLabel : public TControl {
public:
    explicit TLabel(TComponent* AOwner) : TControl(AOwner) {}

    // Whether the bounds follow the caption in the label's font, growing to the right and
    // down; false keeps the size it is given. Measured once the window exists.
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);

    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
    static const TClassInfo& StaticClassInfo();

protected:
    std::unique_ptr<TWidgetPeer> CreatePeer(TPeerFactory& peers, TWidgetPeer* parent) override;
    void TextOrFontChanged() override;

private:
    bool FAutoSize = true;
};

} // namespace shelltree

#include "ShellTree/RestoreMacros.h"
