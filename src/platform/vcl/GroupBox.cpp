#include "vcl/GroupBox.h"

#include "vcl/ClassInfo.h"
#include "vcl/PeerFactory.h"

namespace shelltree {

std::unique_ptr<TWidgetPeer> TGroupBox::CreatePeer(TPeerFactory& peers, TWidgetPeer* parent) {
    return peers.CreateGroupBoxPeer(parent);
}

// The window measures the caption's line; before it exists, the line of a character height is
// taken to hold a third more, as a cell height does in the font's window.
int TGroupBox::CaptionHeight() const {
    if (const auto* peer = static_cast<const TGroupBoxPeer*>(Peer()))
        return peer->CaptionHeight();
    const int height = Font().Height();
    return height > 0 ? height : -height * 4 / 3;
}

// Inside the frame's two lines, below the caption.
TWinControl::TRect TGroupBox::AlignRect() const {
    return {2, CaptionHeight() + 2, ClientWidth() - 2, ClientHeight() - 2};
}

const TClassInfo& TGroupBox::StaticClassInfo() {
    static const TClassInfo info = [] {
        TClassInfo c("TGroupBox", &TWinControl::StaticClassInfo(),
                     &TClassInfo::Construct<TGroupBox>);
        c.Enumeration("Align", &TControl::SetAlign, &TControl::Align, AlignNames())
            .Property("Caption", &TGroupBox::SetCaption, &TGroupBox::Caption);
        return c;
    }();
    return info;
}

} // namespace shelltree
