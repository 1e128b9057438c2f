#include "WinControl.h"

#include "ClassInfo.h"

#include <WidgetPeer.h>

#include <algorithm>

class TWinControl::TWindowHandle final : public HWND__ {
public:
    explicit TWindowHandle(TWinControl& control) : FControl(control) {}
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        return FControl.WndProc(msg, wParam, lParam);
    }

private:
    TWinControl& FControl;
};

TWinControl::TWinControl(TComponent* AOwner)
    : TControl(AOwner), FHandle(std::make_unique<TWindowHandle>(*this)) {}

TWinControl::~TWinControl() {
    DestroyPeer();
    while (!FControls.empty())
        delete FControls.back(); // leaves FControls and its owner
}

HWND TWinControl::Handle() {
    if (!Peer()) {
        if (Parent())
            Parent()->Handle();
        MakePeer();
    }
    return FHandle.get();
}

bool TWinControl::HandleAllocated() const {
    return Peer() != nullptr;
}

void TWinControl::SetTabOrder(int value) {
    FTabOrder = value;
}

void TWinControl::InsertControl(TControl* control) {
    FControls.push_back(control);
}

void TWinControl::RemoveControl(TControl* control) {
    std::erase(FControls, control);
}

void TWinControl::Realign() {
    if (FAligning)
        return;
    FAligning = true;
    int left = 0, top = 0, right = ClientWidth(), bottom = ClientHeight();
    for (TAlign align : {alTop, alBottom, alLeft, alRight, alClient}) {
        for (TControl* c : FControls) {
            if (!c->Visible() || c->Align() != align)
                continue;
            switch (align) {
            case alTop:
                c->SetBounds(left, top, right - left, c->Height());
                top += c->Height();
                break;
            case alBottom:
                c->SetBounds(left, bottom - c->Height(), right - left, c->Height());
                bottom -= c->Height();
                break;
            case alLeft:
                c->SetBounds(left, top, c->Width(), bottom - top);
                left += c->Width();
                break;
            case alRight:
                c->SetBounds(right - c->Width(), top, c->Width(), bottom - top);
                right -= c->Width();
                break;
            default:
                c->SetBounds(left, top, right - left, bottom - top);
                break;
            }
        }
    }
    FAligning = false;
}

const TClassInfo& TWinControl::StaticClassInfo() {
    static const TClassInfo info = [] {
        TClassInfo c("TWinControl", &TControl::StaticClassInfo());
        c.Property("TabOrder", &TWinControl::SetTabOrder, &TWinControl::TabOrder);
        return c;
    }();
    return info;
}
