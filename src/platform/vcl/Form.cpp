#include "vcl/Form.h"

#include "vcl/Application.h"
#include "vcl/ClassInfo.h"
#include "vcl/PeerFactory.h"

#include <algorithm>

namespace shelltree {

TForm::TForm(TComponent* AOwner) : TWinControl(AOwner) {
    SetVisible(false);
}

TForm::~TForm() {
    if (Application && Application->FMainForm == this)
        Application->FMainForm = nullptr;
}

void TForm::Show() {
    Handle();
    // Without a peer factory there is no window, which is never showing.
    const auto* peer = static_cast<const TFormPeer*>(Peer());
    if (FOnShow && !(peer && peer->Showing()))
        FOnShow(this);
    SetVisible(true);
    if (TWidgetPeer* window = Peer())
        window->SetVisible(true); // also when Visible was read as true from the resource
}

void TForm::Close() {
    SetVisible(false);
    if (Application && Application->MainForm() == this)
        Application->Terminate();
}

std::unique_ptr<TWidgetPeer> TForm::CreatePeer(TPeerFactory& peers, TWidgetPeer*) {
    return peers.CreateFormPeer(FrameWidth, FrameHeight);
}

void TForm::PeerCreated() {
    auto* window = static_cast<TFormPeer*>(Peer());
    window->OnClose = [this] {
        if (Visible())
            Close();
    };
    window->OnResized = [this](int clientWidth, int clientHeight) {
        // A window has no client area smaller than none: the size it reports for a form smaller
        // than its frame is the one it was given.
        if (clientWidth == std::max(ClientWidth(), 0) &&
            clientHeight == std::max(ClientHeight(), 0))
            return;
        WindowResized(clientWidth + FrameWidth, clientHeight + FrameHeight);
    };
}

const TClassInfo& TForm::StaticClassInfo() {
    static const TClassInfo info = [] {
        TClassInfo c("TForm", &TWinControl::StaticClassInfo(), &TClassInfo::Construct<TForm>);
        c.Property("Caption", &TForm::SetCaption, &TForm::Caption)
            .Property("ClientWidth", &TForm::SetClientWidth, &TForm::ClientWidth)
            .Property("ClientHeight", &TForm::SetClientHeight, &TForm::ClientHeight)
            .Property("Color", &TForm::SetColor, &TForm::Color, &ColorIdentifiers())
            .Property("PixelsPerInch", &TForm::SetPixelsPerInch, &TForm::PixelsPerInch)
            .Property("TextHeight", &TForm::SetTextHeight, &TForm::TextHeight)
            .Event("OnShow", &TForm::SetOnShow, &TForm::OnShow);
        return c;
    }();
    return info;
}

} // namespace shelltree
