#include "qt/HostPeer.h"

#include "qt/WidgetPeer.h"

namespace shelltree {

std::unique_ptr<TWidgetPeer> CreateHostPeer(QWidget& host) {
    return std::make_unique<TWidgetWindow<TWidgetPeer>>(std::make_unique<QWidget>(&host));
}

} // namespace shelltree
