// A panel: a container with a caption and a bevel.
#pragma once

#include "ShellTree/SuspendMacros.h"

#include "ShellTree/Export.h"
#include "ShellTree/vcl/WinControl.h"

namespace shelltree {

// BevelNames in Panel.cpp lists the names in this order, so a value added or moved here has to be
// added or moved there too; AlignmentNames does the same for TAlignment.
enum TBevelCut : std::uint8_t { bvNone, bvLowered, bvRaised, bvSpace };
enum TAlignment : std::uint8_t { taLeftJustify, taRightJustify, taCenter };

class SHELLTREE_EXPORT TPanel : public TWinControl {
public:
    explicit TPanel(TComponent* AOwner) : TWinControl(AOwner) {}

    TBevelCut BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut value);
    TAlignment Alignment() const { return FAlignment; } // of the caption
    void SetAlignment(TAlignment value);

    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
    static const TClassInfo& StaticClassInfo();

protected:
    std::unique_ptr<TWidgetPeer> CreatePeer(TPeerFactory& peers, TWidgetPeer* parent) override;
    void PeerCreated() override;

private:
    // Sends both values together, whichever of them changed.
    void MirrorLook();

    // PeerCreated sends these defaults to the window even when no setter has run.
    TBevelCut FBevelOuter = bvRaised;
    TAlignment FAlignment = taCenter;
};

} // namespace shelltree

#include "ShellTree/RestoreMacros.h"
