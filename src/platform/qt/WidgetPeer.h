// The Qt window of a control. The control keeps its properties; the peer mirrors them into its
// widget and reports the user's actions back. A peer owns its widget.
#pragma once

#include <QWidget>

#include <memory>
#include <string>

class TFont;

class TWidgetPeer {
public:
    explicit TWidgetPeer(std::unique_ptr<QWidget> widget);
    TWidgetPeer(const TWidgetPeer&) = delete;
    TWidgetPeer& operator=(const TWidgetPeer&) = delete;
    virtual ~TWidgetPeer();

    QWidget* Widget() const { return FWidget.get(); }

    virtual void SetBounds(int left, int top, int width, int height);
    virtual void SetText(const std::string& text);
    void SetVisible(bool visible);
    void SetFont(const TFont& font);

private:
    std::unique_ptr<QWidget> FWidget;
};

// The widget of the peer, nullptr for none (a top-level window's parent).
inline QWidget* WidgetOf(const TWidgetPeer* peer) {
    return peer ? peer->Widget() : nullptr;
}

QString ToQString(const std::string& text);
std::string FromQString(const QString& text);
