// The names the namespace makes up, in the user's language, from the installed package: the
// translations are inside the library, whichever kind it is and whatever build type made it.
#include "Checks.h"

#include "ShellTree/ShellTreeWidget.h"

#include <QApplication>

int main(int argc, char** argv) {
    qputenv("LANGUAGE", "de");
    QApplication app(argc, argv);
    shelltree::ShellTreeWidget tree; // the desktop at its root
    const QString root = tree.view()->model()->index(0, 0).data().toString();
    consumer::check(root == QStringLiteral("Schreibtisch"), "the desktop is named in German");
    return consumer::status("translations");
}
