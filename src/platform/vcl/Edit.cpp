/*
 * Joins an edit window to its control: typed keys go through KeyPress and back to the window, and
 * edited text is stored with SetText.
 */
#include "vcl/Edit.h"

#include "vcl/ClassInfo.h"
#include "vcl/PeerFactory.h"

namespace shelltree {

void TEdit::KeyPress(char& Key) {
    if (FOnKeyPress)
        FOnKeyPress(this, Key);
}

std::unique_ptr<TWidgetPeer> TEdit::CreatePeer(TPeerFactory& peers, TWidgetPeer* parent) {
    auto peer = peers.CreateEditPeer(parent);
    // KeyPress changes this lambda's own copy of the key, and the return hands it back: a handler
    // that sets 0 makes the window receive 0.
    peer->OnKeyPress = [this](char key) {
        KeyPress(key);
        return key;
    };
    peer->OnEdited = [this](const std::string& text) { SetText(text); };
    return peer;
}

const TClassInfo& TEdit::StaticClassInfo() {
    static const TClassInfo info = [] {
        TClassInfo c("TEdit", &TWinControl::StaticClassInfo(), &TClassInfo::Construct<TEdit>);
        c.Enumeration("Align", &TControl::SetAlign, &TControl::Align, AlignNames())
            .Property("Text", &TEdit::SetText, &TEdit::Text)
            .Event("OnKeyPress", &TEdit::SetOnKeyPress, &TEdit::OnKeyPress);
        return c;
    }();
    return info;
}

} // namespace shelltree
