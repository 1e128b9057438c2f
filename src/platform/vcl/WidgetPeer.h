// The window of a control, as the component library sees it. The control keeps its properties;
// the peer mirrors them into the window system and reports the user's actions back. Peers are
// made by the installed peer factory (vcl/PeerFactory.h), which the window system's layer
// implements.
#pragma once

#include <string>

namespace shelltree {

class TFont;

class TWidgetPeer {
public:
    TWidgetPeer() = default;
    TWidgetPeer(const TWidgetPeer&) = delete;
    TWidgetPeer& operator=(const TWidgetPeer&) = delete;
    virtual ~TWidgetPeer() = default;

    virtual void SetBounds(int left, int top, int width, int height) = 0;
    virtual void SetText(const std::string& text) = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual void SetFont(const TFont& font) = 0;
};

} // namespace shelltree
