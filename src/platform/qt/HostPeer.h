// The window of a control that lives inside a widget of the program's own, such as the shell
// tree in a Qt program's window: the control's children get their windows inside it, as inside
// a form's.
#pragma once

#include "vcl/WidgetPeer.h"

#include <memory>

class QWidget;

namespace shelltree {

// The peer's widget is a child of host, placed by the control's bounds; host outlives the peer.
std::unique_ptr<TWidgetPeer> CreateHostPeer(QWidget& host);

} // namespace shelltree
