/*
 * Builds the window and lets signals keep its parts in step. The tree's selection drives both the
 * line edit and the file list, while the line edit and the check box act back on the tree. Each
 * pair of opposite connections comes to rest because setting a value from code either sends no
 * signal back or sends one only on a real change.
 */
#include "MainWindow.h"

#include <QSplitter>
#include <QToolBar>

using shelltree::ShellTreeWidget;

// The widgets start without a parent; the toolbar and the splitter take ownership when they are
// added below.
MainWindow::MainWindow()
    : tree_(new ShellTreeWidget), path_(new QLineEdit),
      hiddenFolders_(new QCheckBox(tr("Hidden folders"))), files_(new QListView) {
    setWindowTitle(tr("Shell tree"));
    QToolBar* location = addToolBar(tr("Location"));
    location->addWidget(path_);
    location->addWidget(hiddenFolders_);

    tree_->setRootPidl(ShellTreeWidget::PIDL_DRIVES);
    filesModel_.setRootPath(QString());
    files_->setModel(&filesModel_);
    auto* splitter = new QSplitter;
    splitter->addWidget(tree_);
    splitter->addWidget(files_);
    // Extra width goes to the file list (index 1); the tree keeps a stretch of 0.
    splitter->setStretchFactor(1, 1);
    setCentralWidget(splitter);

    // The line edit follows the selection; what is typed into it is opened in the tree.
    connect(tree_, &ShellTreeWidget::directoryChanged, path_, &QLineEdit::setText);
    // Sent only for the Enter key, so the setText above cannot set off another setDirectory.
    connect(path_, &QLineEdit::returnPressed, tree_,
            [this] { tree_->setDirectory(path_->text()); });
    connect(tree_, &ShellTreeWidget::directoryChanged, this, &MainWindow::showFilesOf);
    // The check box adds hidden items to what the tree lists; the selection stays.
    connect(hiddenFolders_, &QCheckBox::toggled, tree_, [this](bool checked) {
        // Starts from the flags in force, so that only TF_HIDDEN changes.
        ShellTreeWidget::VisOptions options = tree_->options();
        options.setFlag(ShellTreeWidget::TF_HIDDEN, checked);
        tree_->setOptions(options);
    });
    connect(tree_, &ShellTreeWidget::optionsChanged, hiddenFolders_,
            [this](ShellTreeWidget::VisOptions options) {
                // Emits toggled only if the state changes, which ends the round trip with the
                // connection above.
                hiddenFolders_->setChecked(options.testFlag(ShellTreeWidget::TF_HIDDEN));
            });
    resize(700, 500);
}

void MainWindow::showFilesOf(const QString& directory) {
    const QString host = ShellTreeWidget::hostPath(directory);
    // A folder with no path on the host gives an invalid index, with which the view lists the
    // model's top level.
    files_->setRootIndex(host.isEmpty() ? QModelIndex() : filesModel_.index(host));
}
