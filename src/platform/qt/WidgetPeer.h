// The Qt windows of the controls. Every peer made here is a TWidgetWindow over the peer
// interface it implements, and owns its widget.
#pragma once

#include "vcl/WidgetPeer.h"

#include <QWidget>

#include <memory>
#include <string>

namespace shelltree {

// The widget of a peer, and what every peer does with it alike.
class TPeerWidget {
public:
    explicit TPeerWidget(std::unique_ptr<QWidget> widget);
    TPeerWidget(const TPeerWidget&) = delete;
    TPeerWidget& operator=(const TPeerWidget&) = delete;
    virtual ~TPeerWidget();

    QWidget* Widget() const { return FWidget.get(); }

protected:
    void SetWidgetBounds(int left, int top, int width, int height);
    void SetWidgetVisible(bool visible);
    void SetWidgetFont(const TFont& font);

private:
    std::unique_ptr<QWidget> FWidget;
};

// A peer of the interface Peer (TWidgetPeer or one derived from it) over its widget.
template <class Peer> class TWidgetWindow : public Peer, public TPeerWidget {
public:
    explicit TWidgetWindow(std::unique_ptr<QWidget> widget) : TPeerWidget(std::move(widget)) {}

    void SetBounds(int left, int top, int width, int height) override {
        SetWidgetBounds(left, top, width, height);
    }
    void SetText(const std::string&) override {}
    void SetVisible(bool visible) override { SetWidgetVisible(visible); }
    void SetFont(const TFont& font) override { SetWidgetFont(font); }
};

// The widget of the peer, nullptr for none (a top-level window's parent).
QWidget* WidgetOf(const TWidgetPeer* peer);

} // namespace shelltree
