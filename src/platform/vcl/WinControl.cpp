/*
 * A windowed control keeps its children in two lists: FControls for ownership and layout, FTabList
 * for the tab order of the windowed ones. Its peer, the actual window, is made on the first
 * request for the handle, parents before children. Tab positions read from a resource are only
 * stored, and the parent's Loaded sorts by them once. Layout hands out the client area side by
 * side, and a flag keeps it from running inside itself.
 */
#include "vcl/WinControl.h"

#include "vcl/ClassInfo.h"
#include "vcl/PeerFactory.h"

#include <algorithm>
#include <limits>

namespace shelltree {

// The object behind the HWND, which passes messages on to the control's WndProc. It is made with
// the control and not with the peer, so it exists before there is a window.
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
    FAligning = true; // no layout for the children that go
    // Each child's destructor takes it out of FControls, which is what ends the loop.
    while (!FControls.empty())
        delete FControls.back(); // leaves FControls and its owner
}

HWND TWinControl::Handle() {
    if (!Peer()) {
        // The parent's window has to exist first; this call climbs until it meets an ancestor that
        // has one.
        if (Parent())
            Parent()->Handle();
        MakePeer();
    }
    return FHandle.get();
}

bool TWinControl::HandleAllocated() const {
    return Peer() != nullptr;
}

int TWinControl::TabOrder() const {
    if (!Parent())
        return -1;
    const auto& list = Parent()->FTabList;
    return static_cast<int>(std::ranges::find(list, this) - list.begin());
}

void TWinControl::SetTabOrder(int value) {
    // Siblings may not all exist yet while a resource is being read, so a position in the list
    // would mean little now.
    if (ComponentState().Contains(csReading)) {
        FStoredTabOrder = value;
        return;
    }
    if (!Parent())
        return;
    auto& list = Parent()->FTabList;
    std::erase(list, this);
    // Clamped after the control has left the list: among three controls, a value of 5 becomes 2,
    // the last place, and a negative one becomes 0.
    const auto place = std::clamp<std::ptrdiff_t>(value, 0, std::ssize(list));
    list.insert(list.begin() + place, this);
    Parent()->MirrorTabOrder();
}

void TWinControl::Loaded() {
    TControl::Loaded();
    // Children with a negative stored order go last, and the stable sort keeps them in the order
    // they were inserted.
    auto rank = [](const TWinControl* c) {
        return c->FStoredTabOrder < 0 ? std::numeric_limits<int>::max() : c->FStoredTabOrder;
    };
    std::ranges::stable_sort(FTabList, {}, rank);
    MirrorTabOrder();
}

void TWinControl::InsertControl(TControl* control) {
    FControls.push_back(control);
    if (auto* windowed = dynamic_cast<TWinControl*>(control)) {
        FTabList.push_back(windowed);
        MirrorTabOrder();
    }
}

void TWinControl::RemoveControl(TControl* control) {
    std::erase(FControls, control);
    std::erase(FTabList, control);
}

void TWinControl::MirrorTabOrder() {
    TPeerFactory* peers = InstalledPeerFactory();
    if (!peers)
        return;
    // Works on neighbours: A, B, C gives the pairs (A, B) and (B, C). A pair is passed over while
    // either window is missing.
    for (std::size_t i = 1; i < FTabList.size(); ++i)
        if (FTabList[i - 1]->Peer() && FTabList[i]->Peer())
            peers->SetTabOrder(*FTabList[i - 1]->Peer(), *FTabList[i]->Peer());
}

void TWinControl::Realign() {
    if (FAligning)
        return;
    FAligning = true;
    // Wide sums: the sides' sizes add up beyond an int when a parent holds many of them.
    const TRect area = AlignRect();
    std::int64_t left = area.Left, top = area.Top, right = area.Right, bottom = area.Bottom;
    // The order of the sides decides who gets the corners. In a 100 by 100 area, a top control 20
    // high takes the full width, a left one 30 wide then gets height 80, and the client control
    // gets 70 by 80 at (30, 20).
    for (TAlign align : {alTop, alBottom, alLeft, alRight, alClient}) {
        for (TControl* c : FControls) {
            if (!c->Visible() || c->Align() != align)
                continue;
            const int width = ClampExtent(right - left), height = ClampExtent(bottom - top);
            const int x = ClampPosition(left), y = ClampPosition(top);
            switch (align) {
            case alTop:
                c->SetBounds(x, y, width, c->Height());
                // Read again after SetBounds, so the height the control ended up with is what gets
                // used up.
                top += c->Height();
                break;
            case alBottom:
                c->SetBounds(x, ClampPosition(bottom - c->Height()), width, c->Height());
                bottom -= c->Height();
                break;
            case alLeft:
                c->SetBounds(x, y, c->Width(), height);
                left += c->Width();
                break;
            case alRight:
                c->SetBounds(ClampPosition(right - c->Width()), y, c->Width(), height);
                right -= c->Width();
                break;
            default:
                // Takes nothing off the area, so several alClient controls all get the same
                // rectangle.
                c->SetBounds(x, y, width, height);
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

} // namespace shelltree
