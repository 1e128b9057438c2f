// The windows of the forms and standard controls, made by the installed peer factory
// (vcl/PeerFactory.h). Each peer mirrors what its control tells it and reports the user's actions
// through its callbacks; none knows the controls.
#pragma once

#include "vcl/WidgetPeer.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace shelltree {

enum TAlignment : std::uint8_t;

// A top-level window; its bounds include a frame around the client area.
class TFormPeer : public TWidgetPeer {
public:
    virtual bool Showing() const = 0; // on the screen, not only meant to be

    std::function<void()> OnClose; // the user closes the window
    // The client area took another size by itself (the user or the window manager), in pixels.
    std::function<void(int clientWidth, int clientHeight)> OnResized;
};

// A panel: a frame with its caption inside.
class TPanelPeer : public TWidgetPeer {
public:
    virtual void SetRaised(bool raised, bool framed) = 0;
    virtual void SetCaptionAlignment(TAlignment alignment) = 0;
};

// A static text, which tells how much room a caption takes in its font.
class TLabelPeer : public TWidgetPeer {
public:
    struct TExtent {
        int Width, Height;
    };
    virtual TExtent TextExtent(const std::string& text) const = 0;
};

// A frame around other controls with its caption on the frame's line.
class TGroupBoxPeer : public TWidgetPeer {
public:
    virtual int CaptionHeight() const = 0; // a line of the caption's font
};

class TEditPeer : public TWidgetPeer {
public:
    // Given a typed character key, answers the key the edit gets (0: none).
    std::function<char(char)> OnKeyPress;
    std::function<void(const std::string&)> OnEdited; // the user changed the text
};

class TCheckBoxPeer : public TWidgetPeer {
public:
    virtual void SetChecked(bool checked) = 0;

    std::function<void(bool)> OnClicked; // the user toggled the box
};

class TButtonPeer : public TWidgetPeer {
public:
    std::function<void()> OnClicked;
};

class TRadioGroupPeer : public TWidgetPeer {
public:
    virtual void SetItems(const std::vector<std::string>& items, int columns) = 0;
    virtual void SetChecked(int index) = 0; // -1: none

    std::function<void(int)> OnClicked; // the user chose the item
};

} // namespace shelltree
