// A top-level window. Showing it runs OnShow; closing the application's main form ends the
// application. Width and Height include the frame; the children are laid out in the client area.
#pragma once

#include "ShellTree/SuspendMacros.h"

#include "ShellTree/Export.h"
#include "ShellTree/vcl/WinControl.h"

#include "ShellTree/vcl/Graphics.h"

namespace shelltree {

class SHELLTREE_EXPORT TForm : public TWinControl {
public:
    explicit TForm(TComponent* AOwner);
    ~TForm() override; // stops being the main form

    void Show();
    // Hides the form; for the main form this also ends the application.
    void Close();

    int ClientWidth() const override { return Width() - FrameWidth; }
    void SetClientWidth(int value) { SetWidth(ClampExtent(std::int64_t{value} + FrameWidth)); }
    int ClientHeight() const override { return Height() - FrameHeight; }
    void SetClientHeight(int value) { SetHeight(ClampExtent(std::int64_t{value} + FrameHeight)); }

    TColor Color() const { return FColor; }
    void SetColor(TColor value) { FColor = value; }
    int PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(int value) { FPixelsPerInch = value; }
    int TextHeight() const { return FTextHeight; }
    void SetTextHeight(int value) { FTextHeight = value; }

    const TNotifyEvent& OnShow() const { return FOnShow; }
    void SetOnShow(TNotifyEvent handler) { FOnShow = std::move(handler); }

    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
    static const TClassInfo& StaticClassInfo();

    static constexpr int FrameWidth = 8;   // the border, left and right
    static constexpr int FrameHeight = 25; // the title bar and the lower border

protected:
    std::unique_ptr<TWidgetPeer> CreatePeer(TPeerFactory& peers, TWidgetPeer* parent) override;
    void PeerCreated() override;

private:
    TColor FColor = clBtnFace;
    int FPixelsPerInch = 96;
    int FTextHeight = 13;
    TNotifyEvent FOnShow;
};

} // namespace shelltree

#include "ShellTree/RestoreMacros.h"
