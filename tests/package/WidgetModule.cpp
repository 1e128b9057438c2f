// A plugin of the program's that carries the widget. LoadTwice.cpp loads two copies of it into one
// process; each makes, shows and drops widgets of its own.
#include "ShellTree/ShellTreeWidget.h"

#include <QApplication>

// The rows the tree shows at its top once shown: one, its root.
extern "C" __attribute__((visibility("default"))) int ShowShellTree() {
    shelltree::ShellTreeWidget widget;
    widget.setRootPidl(shelltree::ShellTreeWidget::PIDL_DRIVES);
    widget.show();
    QApplication::processEvents();
    return widget.view()->model()->rowCount();
}
