#include "qt/HostPeer.h"

#include "qt/WidgetPeer.h"

namespace shelltree {

namespace {

// The host keeps the program's font: the windows inside it take it from the program's widget, as
// every Qt widget inside another does, rather than the component's font.
class THostWindow final : public TWidgetWindow<TWidgetPeer> {
public:
    using TWidgetWindow::TWidgetWindow;
    void SetFont(const TFont&) override {}
};

} // namespace

std::unique_ptr<TWidgetPeer> CreateHostPeer(QWidget& host) {
    return std::make_unique<THostWindow>(std::make_unique<QWidget>(&host));
}

} // namespace shelltree
