/*
 * Fits a label to its caption by asking the window how large the text is. TextOrFontChanged does
 * the measuring, and without a window or with AutoSize off it leaves the bounds alone.
 */
#include "vcl/Label.h"

#include "vcl/ClassInfo.h"
#include "vcl/PeerFactory.h"

namespace shelltree {

void TLabel::SetAutoSize(bool value) {
    if (value == FAutoSize)
        return;
    // Stored first because TextOrFontChanged reads it: switching on measures at once, switching
    // off keeps the last size.
    FAutoSize = value;
    TextOrFontChanged();
}

std::unique_ptr<TWidgetPeer> TLabel::CreatePeer(TPeerFactory& peers, TWidgetPeer* parent) {
    return peers.CreateLabelPeer(parent);
}

void TLabel::TextOrFontChanged() {
    const auto* peer = static_cast<const TLabelPeer*>(Peer());
    if (!FAutoSize || !peer)
        return;
    const TLabelPeer::TExtent extent = peer->TextExtent(Caption());
    SetBounds(Left(), Top(), extent.Width, extent.Height);
}

const TClassInfo& TLabel::StaticClassInfo() {
    static const TClassInfo info = [] {
        TClassInfo c("TLabel", &TControl::StaticClassInfo(), &TClassInfo::Construct<TLabel>);
        c.Enumeration("Align", &TControl::SetAlign, &TControl::Align, AlignNames())
            .Property("AutoSize", &TLabel::SetAutoSize, &TLabel::AutoSize)
            .Property("Caption", &TLabel::SetCaption, &TLabel::Caption);
        return c;
    }();
    return info;
}

} // namespace shelltree
