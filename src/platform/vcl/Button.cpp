/*
 * Connects a push button to its native peer and describes its published properties for form
 * resources. A click reported by the peer goes through the virtual Click, so an override sees it
 * before the handler runs.
 */
#include "vcl/Button.h"

#include "vcl/ClassInfo.h"
#include "vcl/PeerFactory.h"

namespace shelltree {

void TButton::Click() {
    if (FOnClick)
        FOnClick(this);
}

std::unique_ptr<TWidgetPeer> TButton::CreatePeer(TPeerFactory& peers, TWidgetPeer* parent) {
    auto peer = peers.CreateButtonPeer(parent);
    // The callback holds a bare this, so it must not run once the button is gone.
    peer->OnClicked = [this] { Click(); };
    return peer;
}

const TClassInfo& TButton::StaticClassInfo() {
    static const TClassInfo info = [] {
        TClassInfo c("TButton", &TWinControl::StaticClassInfo(), &TClassInfo::Construct<TButton>);
        c.Enumeration("Align", &TControl::SetAlign, &TControl::Align, AlignNames())
            .Property("Caption", &TButton::SetCaption, &TButton::Caption)
            .Event("OnClick", &TButton::SetOnClick, &TButton::OnClick);
        return c;
    }();
    return info;
}

} // namespace shelltree
