// A control that holds other controls and has a native window, made on the first request of
// its Handle. Children are laid out by Align in the order they were inserted.
#pragma once

#include "ShellTree/SuspendMacros.h"

#include "ShellTree/Export.h"
#include "ShellTree/vcl/Control.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace shelltree {

class SHELLTREE_EXPORT TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* AOwner);
    ~TWinControl() override; // destroys the child controls, as the platform does

    int ControlCount() const { return static_cast<int>(FControls.size()); }
    TControl* Controls(int index) const { return FControls.at(static_cast<std::size_t>(index)); }

    // The native window: made on first request, after the parent's.
    HWND Handle();
    bool HandleAllocated() const;

    // The place among the parent's windowed children in the Tab key's order; setting it moves
    // the control there and the others up or down (-1 without a parent). Values read from a
    // resource are put in order when the parent has loaded, as siblings may follow.
    int TabOrder() const;
    void SetTabOrder(int value);

    // The area the children are laid out in, in the control's own coordinates.
    virtual int ClientWidth() const { return Width(); }
    virtual int ClientHeight() const { return Height(); }
    // The part of it that the aligned children fill: all of it but where a frame draws.
    struct TRect {
        int Left, Top, Right, Bottom;
    };
    virtual TRect AlignRect() const { return {0, 0, ClientWidth(), ClientHeight()}; }
    // Lays the aligned children out again (done by itself after every change of bounds).
    void Realign();

    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
    static const TClassInfo& StaticClassInfo();

protected:
    void Loaded() override;

private:
    friend class TControl;
    class TWindowHandle;

    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    void MirrorTabOrder();

    std::vector<TControl*> FControls;   // in insertion order; destroyed with this control
    std::vector<TWinControl*> FTabList; // the windowed children in tab order
    std::unique_ptr<TWindowHandle> FHandle;
    int FStoredTabOrder = -1; // as read from a resource, until the parent has loaded
    bool FAligning = false;
};

} // namespace shelltree

#include "ShellTree/RestoreMacros.h"
