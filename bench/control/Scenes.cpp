/*
 * Shows a shell tree or a Qt file model view in windows of one size. Both constructors end in
 * PaintWindows, so the first paint falls before a caller starts its clock. The file model reads in
 * the background, so FileModelScene connects to its signals, starts the reading and lets a Waiter
 * run the event loop until they arrive.
 */
#include "Scenes.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QVBoxLayout>

namespace shelltree {

namespace {

constexpr int windowWidth = 400;
constexpr int windowHeight = 600;

// Runs the event loop until Done is called, or a minute has passed.
class Waiter {
public:
    void Done() {
        FDone = true;
        FLoop.quit();
    }
    // False when the minute passed first.
    bool Wait() {
        // Done may come before Wait, and a quit sent to a loop not yet running is lost, so the
        // flag decides whether to enter it.
        if (!FDone) {
            // FLoop is the timer's context: when the Waiter goes away early, the pending callback
            // goes with it.
            QTimer::singleShot(60'000, &FLoop, [this] { FLoop.quit(); });
            FLoop.exec();
        }
        return FDone;
    }

private:
    QEventLoop FLoop;
    bool FDone = false;
};

} // namespace

void PaintWindows() {
    QCoreApplication::processEvents();
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            window->grab(); // runs the view's pending layout and paints it
}

ShellTreeScene::ShellTreeScene(const std::string& rootDir, const TreeMaker& make)
    : FTree(make ? make(FForm) : new TShellTree(&FForm)) {
    FForm.SetBounds(0, 0, windowWidth, windowHeight);
    FTree->SetAlign(alClient);
    FTree->SetParent(&FForm);
    FForm.Show();
    FTree->SetOptions({TF_FOLDERS, TF_NONFOLDERS});
    FTree->SetRootDir(rootDir);
    FTree->SetRootUsePIDL(false);
    PaintWindows();
}

TTreeNode* ShellTreeScene::RootChild(const std::string& text) const {
    TTreeNode* root = FTree->Items()->GetFirstNode();
    for (TTreeNode* child = root ? root->getFirstChild() : nullptr; child;
         child = child->getNextSibling())
        if (child->Text() == text)
            return child;
    return nullptr;
}

FileModelScene::FileModelScene(const QString& root) : FView(new QTreeView(&FWindow)) {
    auto* layout = new QVBoxLayout(&FWindow); // owned by the window
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FView);
    FWindow.resize(windowWidth, windowHeight);
    FModel.setFilter(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::AllDirs);
    FView->setUniformRowHeights(true);
    FView->setModel(&FModel);
    Waiter waiter;
    // Connected before setRootPath starts the reading, so the signal is not missed. Paths are
    // compared as text: a root spelled differently from the model's report holds the wait for the
    // whole minute.
    const auto onLoaded =
        QObject::connect(&FModel, &QFileSystemModel::directoryLoaded, [&](const QString& path) {
            if (path == root)
                waiter.Done();
        });
    FView->setRootIndex(FModel.setRootPath(root));
    FWindow.show();
    waiter.Wait();
    // The lambda refers to the local waiter and the model outlives it, so the connection must go
    // first.
    QObject::disconnect(onLoaded);
    PaintWindows();
}

bool FileModelScene::Open(const QString& folder) {
    // The model sorts on a timer after each batch it inserts: the children are in order once
    // a sort follows the last insertion.
    Waiter waiter;
    // Both flags are needed. After insert, sort, insert, loaded, the second insert has cleared
    // sorted, so the wait goes on until the next layoutChanged; if loaded comes after the last
    // sort, it ends the wait itself.
    bool loaded = false;
    bool sorted = false;
    const auto onLoaded =
        QObject::connect(&FModel, &QFileSystemModel::directoryLoaded, [&](const QString& path) {
            loaded = loaded || path == folder;
            if (loaded && sorted)
                waiter.Done();
        });
    const auto onInserted = QObject::connect(
        &FModel, &QAbstractItemModel::rowsInserted,
        [&](const QModelIndex& parent) { sorted = sorted && FModel.filePath(parent) != folder; });
    const auto onSorted = QObject::connect(&FModel, &QAbstractItemModel::layoutChanged, [&] {
        sorted = true;
        if (loaded)
            waiter.Done();
    });
    FView->expand(FModel.index(folder));
    const bool done = waiter.Wait();
    QObject::disconnect(onLoaded);
    QObject::disconnect(onInserted);
    QObject::disconnect(onSorted);
    return done;
}

int FileModelScene::Rows(const QString& folder) const {
    // Counts the rows the model holds now, so call it after Open has returned true.
    return FModel.rowCount(FModel.index(folder));
}

} // namespace shelltree
