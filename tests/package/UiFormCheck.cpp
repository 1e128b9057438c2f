// A form made in Designer (EveryProperty.ui), which sets every property of the widget, compiled by
// uic and set up on a drive C: of its own: the widget holds what the form says.
#include "Checks.h"
#include "ui_EveryProperty.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

int main(int argc, char** argv) {
    QTemporaryDir drive;
    QDir(drive.path()).mkpath("A/.hidden");
    qputenv("SHELLTREE_DRIVES", ("C=" + drive.path()).toUtf8());
    QApplication app(argc, argv);

    QWidget form;
    Ui::EveryProperty ui;
    ui.setupUi(&form);
    using shelltree::ShellTreeWidget;
    const ShellTreeWidget& tree = *ui.shellTree;
    using consumer::check;
    check(tree.rootPidl() == ShellTreeWidget::PIDL_DRIVES, "rootPidl is the form's");
    check(tree.rootDir() == "C:\\A", "rootDir is the form's");
    check(tree.options() == (ShellTreeWidget::TF_FOLDERS | ShellTreeWidget::TF_HIDDEN),
          "options are the form's");
    check(!tree.rootUsePidl(), "rootUsePidl is the form's");
    check(tree.directory() == "C:\\A\\.hidden", "directory is the form's");
    return consumer::status("ui form");
}
