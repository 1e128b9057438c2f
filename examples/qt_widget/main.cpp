// A Qt program's own main window with the shell tree (MainWindow.h).
//
// With --show-once the program ends as soon as its window is shown.
#include "MainWindow.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    MainWindow window;
    window.show();
    if (app.arguments().contains("--show-once"))
        QTimer::singleShot(0, &app, &QApplication::quit);
    return app.exec();
}
