// A frame with a caption around other controls. The frame's line runs through the caption, and
// aligned children fill what lies inside it, below the caption.
#pragma once

#include "ShellTree/SuspendMacros.h"

#include "ShellTree/Export.h"
#include "ShellTree/vcl/WinControl.h"

namespace shelltree {

class SHELLTREE_EXPORT TGroupBox : public TWinControl {
public:
    explicit TGroupBox(TComponent* AOwner) : TWinControl(AOwner) {}

    TRect AlignRect() const override;

    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
    static const TClassInfo& StaticClassInfo();

protected:
    std::unique_ptr<TWidgetPeer> CreatePeer(TPeerFactory& peers, TWidgetPeer* parent) override;
    void TextOrFontChanged() override { Realign(); }

private:
    int CaptionHeight() const;
};

} // namespace shelltree

#include "ShellTree/RestoreMacros.h"
