// The parent project's program: a widget, shown once.
#include "ShellTree/ShellTreeWidget.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    shelltree::ShellTreeWidget tree;
    tree.show();
    QTimer::singleShot(0, &app, &QApplication::quit);
    return app.exec();
}
