// The window of a control that lives inside a widget of the program's own, such as the shell
// tree in a Qt program's window: the control's children get their windows inside it, as inside
// a form's.
#pragma once

#include "ShellTree/Export.h"

#include "vcl/WidgetPeer.h"

#include <memory>

class QWidget;

namespace shelltree {

// The peer's widget is a child of host, placed by the control's bounds, with host's font; host
// outlives the peer.
SHELLTREE_EXPORT std::unique_ptr<TWidgetPeer> CreateHostPeer(QWidget& host);

} // namespace shelltree
