/*
 * Passes a panel's bevel and caption alignment to its window. The setters store a value and call
 * MirrorLook, which does nothing while there is no window; PeerCreated calls it again so that
 * values set earlier reach the new one.
 */
#include "vcl/Panel.h"

#include "vcl/ClassInfo.h"
#include "vcl/PeerFactory.h"

namespace shelltree {

namespace {
// Both name tables follow the order of their enums in Panel.h.
const TEnumNames BevelNames{"bvNone", "bvLowered", "bvRaised", "bvSpace"};
const TEnumNames AlignmentNames{"taLeftJustify", "taRightJustify", "taCenter"};
} // namespace

void TPanel::SetBevelOuter(TBevelCut value) {
    FBevelOuter = value;
    MirrorLook();
}

void TPanel::SetAlignment(TAlignment value) {
    FAlignment = value;
    MirrorLook();
}

std::unique_ptr<TWidgetPeer> TPanel::CreatePeer(TPeerFactory& peers, TWidgetPeer* parent) {
    return peers.CreatePanelPeer(parent);
}

void TPanel::PeerCreated() {
    MirrorLook();
}

void TPanel::MirrorLook() {
    auto* peer = static_cast<TPanelPeer*>(Peer());
    if (!peer)
        return;
    // bvRaised sends true and true, bvLowered false and true; bvNone and bvSpace both send true
    // and false, so the window cannot tell them apart.
    peer->SetRaised(FBevelOuter != bvLowered, FBevelOuter == bvLowered || FBevelOuter == bvRaised);
    peer->SetCaptionAlignment(FAlignment);
}

const TClassInfo& TPanel::StaticClassInfo() {
    static const TClassInfo info = [] {
        TClassInfo c("TPanel", &TWinControl::StaticClassInfo(), &TClassInfo::Construct<TPanel>);
        c.Enumeration("Align", &TControl::SetAlign, &TControl::Align, AlignNames())
            .Enumeration("Alignment", &TPanel::SetAlignment, &TPanel::Alignment, AlignmentNames)
            .Enumeration("BevelOuter", &TPanel::SetBevelOuter, &TPanel::BevelOuter, BevelNames)
            .Property("Caption", &TPanel::SetCaption, &TPanel::Caption);
        return c;
    }();
    return info;
}

} // namespace shelltree
