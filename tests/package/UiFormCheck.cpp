// A form made in Designer (EveryProperty.ui), which sets every property of the widget, compiled by
// uic and set up on a drive C: of its own: the widget holds what the form says.
#include "ui_EveryProperty.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>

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
    const bool holds =
        tree.rootPidl() == ShellTreeWidget::PIDL_DRIVES && tree.rootDir() == "C:\\A" &&
        tree.options() == (ShellTreeWidget::TF_FOLDERS | ShellTreeWidget::TF_HIDDEN) &&
        !tree.rootUsePidl() && tree.directory() == "C:\\A\\.hidden";
    if (!holds)
        std::fprintf(stderr, "ui form: the widget does not hold what the form says\n");
    return holds ? 0 : 1;
}
