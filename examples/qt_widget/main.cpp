// A Qt program's own window: the shell tree beside a list of the selected folder's files, in a
// splitter.
//
// With --show-once the program ends as soon as its window is shown.
#include "ShellTree/ShellTreeWidget.h"

#include <QApplication>
#include <QFileSystemModel>
#include <QListView>
#include <QSplitter>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);

    QFileSystemModel files;
    files.setRootPath(QString());

    QSplitter window;
    auto* tree = new shelltree::ShellTreeWidget;
    tree->setRootPidl(shelltree::PIDL_DRIVES);
    auto* list = new QListView;
    list->setModel(&files);
    window.addWidget(tree);
    window.addWidget(list);
    window.setStretchFactor(1, 1);

    QObject::connect(tree, &shelltree::ShellTreeWidget::directoryChanged, list,
                     [&](const QString& path) {
                         const QString host = shelltree::ShellTreeWidget::hostPath(path);
                         list->setRootIndex(host.isEmpty() ? QModelIndex() : files.index(host));
                     });

    window.resize(700, 500);
    window.show();
    if (app.arguments().contains("--show-once"))
        QTimer::singleShot(0, &app, &QApplication::quit);
    return app.exec();
}
