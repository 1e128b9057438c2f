/*
 * Keeps a control's bounds, text, font and visibility in its own fields and copies them to the
 * window whenever one exists. Setters therefore work before there is a window, and MakePeer
 * replays the stored values once it can be made. Windows follow the parent chain: a child gets one
 * when its parent has one and loses it before the parent does. Changes that can affect layout end
 * in a Realign of the control, its parent or both.
 */
#include "vcl/Control.h"

#include "vcl/ClassInfo.h"
#include "vcl/PeerFactory.h"
#include "vcl/WinControl.h"

#include <algorithm>

namespace shelltree {

int ClampPosition(std::int64_t value) {
    // The lowest position is -32768, one further from zero than the highest: 40000 becomes 32767
    // and -40000 becomes -32768.
    return static_cast<int>(std::clamp<std::int64_t>(value, -MaxPosition - 1, MaxPosition));
}

int ClampExtent(std::int64_t value) {
    // A negative size becomes 0, and 9000 becomes 8192.
    return static_cast<int>(std::clamp<std::int64_t>(value, 0, MaxExtent));
}

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {
    FFont.OnChange = [this] { FontChanged(); };
}

TControl::~TControl() {
    DestroyPeer();
    SetParent(nullptr);
}

void TControl::SetParent(TWinControl* AParent) {
    if (AParent == FParent)
        return;
    // Climbs from the new parent to the top; meeting this control on the way would close a loop,
    // which would make walks like this one endless.
    for (TControl* above = AParent; above; above = above->FParent)
        if (above == this)
            return; // a control cannot sit inside itself
    if (TWinControl* old = FParent) {
        // The window goes while the old parent is still set. The old parent then lays out its
        // remaining children without this one.
        DestroyPeer();
        old->RemoveControl(this);
        FParent = nullptr;
        old->Realign();
    }
    FParent = AParent;
    if (FParent) {
        FParent->InsertControl(this);
        // Does nothing while the new parent has no window; that parent's own MakePeer later makes
        // the windows of its children.
        MakePeer();
        FParent->Realign();
    }
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    FLeft = ClampPosition(ALeft);
    FTop = ClampPosition(ATop);
    FWidth = ClampExtent(AWidth);
    FHeight = ClampExtent(AHeight);
    MirrorBounds();
    Realigned();
}

// Leaves out MirrorBounds, unlike SetBounds, so a size that came from the window is not sent back
// to it.
void TControl::WindowResized(int AWidth, int AHeight) {
    FWidth = ClampExtent(AWidth);
    FHeight = ClampExtent(AHeight);
    Realigned();
}

void TControl::Realigned() {
    if (auto* self = dynamic_cast<TWinControl*>(this))
        self->Realign();
    // Siblings depend on this control's bounds just when it is aligned, so an alNone control
    // leaves the parent's layout alone.
    if (FParent && FAlign != alNone)
        FParent->Realign();
}

void TControl::SetAlign(TAlign value) {
    if (value == FAlign)
        return;
    FAlign = value;
    if (FParent)
        FParent->Realign();
}

void TControl::SetText(std::string value) {
    if (value == FText)
        return;
    FText = std::move(value);
    if (FPeer)
        FPeer->SetText(FText);
    TextOrFontChanged();
}

void TControl::SetVisible(bool value) {
    if (value == FVisible)
        return;
    FVisible = value;
    if (FPeer)
        FPeer->SetVisible(value);
    if (FParent && FAlign != alNone)
        FParent->Realign();
}

LRESULT TControl::WndProc(UINT, WPARAM, LPARAM) {
    return 0;
}

void TControl::MakePeer() {
    TPeerFactory* peers = InstalledPeerFactory();
    // Leaves early if the window exists already, if the parent has none to hold it, or if no
    // factory is installed. This makes repeated calls harmless.
    if (FPeer || (FParent && !FParent->Peer()) || !peers)
        return;
    FPeer = CreatePeer(*peers, FParent ? FParent->Peer() : nullptr);
    MirrorBounds();
    FPeer->SetFont(FFont);
    FPeer->SetText(FText);
    // Comes after bounds, font and text are mirrored, so TextOrFontChanged can then ask a window
    // that already has the caption and font to measure.
    PeerCreated();
    TextOrFontChanged();
    if (auto* self = dynamic_cast<TWinControl*>(this)) {
        for (TControl* child : self->FControls)
            child->MakePeer();
        // The tab order is mirrored after the loop, when the children have had their chance to get
        // windows.
        self->MirrorTabOrder();
    }
    // A window without a parent stays hidden until shown on purpose (a form's Show).
    FPeer->SetVisible(FVisible && FParent);
}

void TControl::DestroyPeer() {
    if (!FPeer)
        return;
    // Children's windows are made inside this one, so they go first; PeerDestroying then runs
    // while this peer still exists.
    if (auto* self = dynamic_cast<TWinControl*>(this))
        for (TControl* child : self->FControls)
            child->DestroyPeer();
    PeerDestroying();
    FPeer.reset();
}

void TControl::MirrorBounds() {
    if (FPeer)
        FPeer->SetBounds(FLeft, FTop, FWidth, FHeight);
}

void TControl::FontChanged() {
    if (FPeer)
        FPeer->SetFont(FFont);
    TextOrFontChanged();
}

const TEnumNames& AlignNames() {
    static const TEnumNames names{"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient"};
    return names;
}

const TClassInfo& TControl::StaticClassInfo() {
    static const TClassInfo info = [] {
        TClassInfo c("TControl", &TComponent::StaticClassInfo());
        // Align and Caption are left for derived classes to publish, as TCheckBox does. The cast
        // below picks the non-const overload of Font, since Object needs a reference it can
        // change.
        c.Property("Left", &TControl::SetLeft, &TControl::Left)
            .Property("Top", &TControl::SetTop, &TControl::Top)
            .Property("Width", &TControl::SetWidth, &TControl::Width)
            .Property("Height", &TControl::SetHeight, &TControl::Height)
            .Property("Visible", &TControl::SetVisible, &TControl::Visible)
            .Object("Font", static_cast<TFont& (TControl::*)()>(&TControl::Font),
                    TFont::StaticClassInfo());
        return c;
    }();
    return info;
}

} // namespace shelltree
