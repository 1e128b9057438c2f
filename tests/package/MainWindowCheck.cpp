// The example's main window (examples/qt_widget/MainWindow.h), driven as its user drives it, on a
// drive C: of its own: a path typed into the line edit opens the tree there and lists the folder's
// files; the hidden-folders box shows hidden folders and keeps the selection; the tree takes the
// application's font and leaves its icon theme alone. The program has glib's and X11's headers too.
#include "Checks.h"
#include "MainWindow.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QTemporaryDir>

#include <X11/Xlib.h>
#include <glib.h>

namespace {

using consumer::check;

// The names the tree shows under the selected node's parent.
QStringList siblingsShown(shelltree::ShellTreeWidget& tree) {
    const QModelIndex parent = tree.selectionModel()->currentIndex().parent();
    QStringList names;
    for (int row = 0; row < tree.view()->model()->rowCount(parent); ++row)
        names << tree.view()->model()->index(row, 0, parent).data().toString();
    return names;
}

} // namespace

int main(int argc, char** argv) {
    QTemporaryDir drive;
    for (const char* folder : {"A/x", "A/.hidden", "B"})
        QDir(drive.path()).mkpath(folder);
    // Read once, at the first shell call.
    qputenv("SHELLTREE_DRIVES", ("C=" + drive.path()).toUtf8());

    QApplication app(argc, argv);
    QFont font = QApplication::font();
    font.setPointSize(15);
    QApplication::setFont(font);
    QIcon::setThemeName("hicolor");

    MainWindow window;
    window.show();
    QApplication::processEvents();
    shelltree::ShellTreeWidget& tree = *window.tree();

    window.path()->setText("C:\\A\\x");
    Q_EMIT window.path()->returnPressed();
    check(tree.directory() == "C:\\A\\x", "the typed path is opened");
    check(window.path()->text() == "C:\\A\\x", "the line edit shows the selection");
    const auto* files = static_cast<QFileSystemModel*>(window.files()->model());
    check(files->filePath(window.files()->rootIndex()) == drive.path() + "/A/x",
          "the list shows the selected folder");
    check(siblingsShown(tree) == QStringList{"x"}, "hidden folders are not shown");

    window.hiddenFolders()->setChecked(true);
    check(tree.options().testFlag(shelltree::ShellTreeWidget::TF_HIDDEN), "the box shows hidden");
    check(tree.directory() == "C:\\A\\x", "showing hidden folders keeps the selection");
    check(window.path()->text() == "C:\\A\\x", "the line edit keeps the selection");
    check(siblingsShown(tree) == (QStringList{".hidden", "x"}), "hidden folders are shown");
    window.hiddenFolders()->setChecked(false);
    check(tree.directory() == "C:\\A\\x", "hiding hidden folders keeps the selection");

    check(tree.view()->font().pointSize() == 15, "the tree takes the application's font");
    check(QIcon::themeName() == "hicolor", "the application's icon theme stays");
    check(TRUE && KeyPress == 2, "glib's and X11's macros are theirs");
    return consumer::status("main window");
}
