// A control: a component with bounds, alignment, text and visibility inside a parent control.
// Properties are kept here; the control's window (its peer) mirrors them once it exists.
#pragma once

#include "ShellTree/SuspendMacros.h"

#include "ShellTree/Export.h"
#include "ShellTree/vcl/Classes.h"
#include "ShellTree/vcl/Graphics.h"

#include "ShellTree/winapi/Window.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace shelltree {

class TEnumNames;
class TPeerFactory;
class TWinControl;
class TWidgetPeer;

enum TAlign : std::uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient };
// The identifiers of TAlign, for classes that publish Align.
SHELLTREE_EXPORT const TEnumNames& AlignNames();

using TNotifyEvent = std::function<void(TObject* Sender)>;

// Bounds stay within what screens show: a position as far as a desktop of several screens
// reaches, a size no larger than the largest screen. A stored value beyond them is brought
// inside, so the layout's sums stay in range and no window asks for more than a screen holds.
inline constexpr int MaxPosition = 32767;
inline constexpr int MaxExtent = 8192;
SHELLTREE_EXPORT int ClampPosition(std::int64_t value);
SHELLTREE_EXPORT int ClampExtent(std::int64_t value); // a size: 0 to MaxExtent

class SHELLTREE_EXPORT TControl : public TComponent {
public:
    explicit TControl(TComponent* AOwner);
    ~TControl() override; // leaves the parent

    TWinControl* Parent() const { return FParent; }
    // Moves the control to the end of AParent's children (nullptr: no parent); the old and the
    // new parent lay their children out again. A parent inside this control is ignored.
    void SetParent(TWinControl* AParent);

    int Left() const { return FLeft; }
    void SetLeft(int value) { SetBounds(value, FTop, FWidth, FHeight); }
    int Top() const { return FTop; }
    void SetTop(int value) { SetBounds(FLeft, value, FWidth, FHeight); }
    int Width() const { return FWidth; }
    void SetWidth(int value) { SetBounds(FLeft, FTop, value, FHeight); }
    int Height() const { return FHeight; }
    void SetHeight(int value) { SetBounds(FLeft, FTop, FWidth, value); }
    // Brings each value inside the screen's limits (MaxPosition, MaxExtent). The window follows,
    // and the aligned children of the control and of its parent are laid out again.
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);

    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign value);

    // Caption and Text are one value, as the platform keeps them.
    const std::string& Caption() const { return FText; }
    void SetCaption(std::string value) { SetText(std::move(value)); }
    const std::string& Text() const { return FText; }
    void SetText(std::string value);

    bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    TFont& Font() { return FFont; }
    const TFont& Font() const { return FFont; }

    // Delivers a message to the control's message handling, with or without a window.
    LRESULT Perform(UINT Msg, WPARAM WParam, LPARAM LParam) { return WndProc(Msg, WParam, LParam); }

    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
    static const TClassInfo& StaticClassInfo();

    // The control's window peer, or nullptr before the window exists.
    TWidgetPeer* Peer() const { return FPeer.get(); }

protected:
    // Message handling; the base answers 0.
    virtual LRESULT WndProc(UINT Msg, WPARAM WParam, LPARAM LParam);
    // Makes the control's window inside the parent's window (nullptr: a top-level window), by
    // the installed factory; not called while none is installed.
    virtual std::unique_ptr<TWidgetPeer> CreatePeer(TPeerFactory& peers, TWidgetPeer* parent) = 0;
    // Called after the peer exists, to mirror what only the derived class knows.
    virtual void PeerCreated() {}
    // Called after the caption or the font changed, and once the window exists: a control that
    // takes its size from them asks the window, which measures them.
    virtual void TextOrFontChanged() {}
    // Called before the peer goes, to drop what points into it.
    virtual void PeerDestroying() {}
    // The window took another size by itself (the user or the window manager resized it): the
    // control takes it in as SetBounds does, but tells the window nothing back.
    void WindowResized(int AWidth, int AHeight);

    friend class TWinControl;
    // Makes the window when the parent has one (or there is no parent) and a peer factory is
    // installed.
    void MakePeer();
    void DestroyPeer(); // children's windows first

private:
    void FontChanged();
    void MirrorBounds();
    // After a change of bounds: lays out the children and, for an aligned control, its siblings.
    void Realigned();

    TWinControl* FParent = nullptr;
    int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
    TAlign FAlign = alNone;
    bool FVisible = true;
    std::string FText;
    TFont FFont;
    std::unique_ptr<TWidgetPeer> FPeer;
};

} // namespace shelltree

#include "ShellTree/RestoreMacros.h"
