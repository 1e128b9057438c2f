/*
 * Keeps the checked state in the control and mirrors it to the window. A click in the window and
 * an assignment from code both go through SetChecked. It stores the value, passes it to the peer
 * if there is one and then raises the click event, so handlers already see the new state.
 */
#include "vcl/CheckBox.h"

#include "vcl/ClassInfo.h"
#include "vcl/PeerFactory.h"

namespace shelltree {

void TCheckBox::SetChecked(bool value) {
    // An unchanged value stops here, so a peer that reports back the value just set on it raises
    // no second click.
    if (value == FChecked)
        return;
    FChecked = value;
    if (auto* peer = static_cast<TCheckBoxPeer*>(Peer()))
        peer->SetChecked(value);
    if (!ComponentState().Contains(csLoading))
        Click();
}

void TCheckBox::Click() {
    if (FOnClick)
        FOnClick(this);
}

std::unique_ptr<TWidgetPeer> TCheckBox::CreatePeer(TPeerFactory& peers, TWidgetPeer* parent) {
    auto peer = peers.CreateCheckBoxPeer(parent);
    peer->OnClicked = [this](bool checked) { SetChecked(checked); };
    return peer;
}

void TCheckBox::PeerCreated() {
    // A value set before the window existed reached no peer, so it is passed on here, without
    // raising a click.
    static_cast<TCheckBoxPeer*>(Peer())->SetChecked(FChecked);
}

const TClassInfo& TCheckBox::StaticClassInfo() {
    static const TClassInfo info = [] {
        TClassInfo c("TCheckBox", &TWinControl::StaticClassInfo(),
                     &TClassInfo::Construct<TCheckBox>);
        c.Enumeration("Align", &TControl::SetAlign, &TControl::Align, AlignNames())
            .Property("Caption", &TCheckBox::SetCaption, &TCheckBox::Caption)
            .Property("Checked", &TCheckBox::SetChecked, &TCheckBox::Checked)
            .Event("OnClick", &TCheckBox::SetOnClick, &TCheckBox::OnClick);
        return c;
    }();
    return info;
}

} // namespace shelltree
