// What the shell tree benchmarks show: a shown form holding a TShellTree in directory mode, and
// a shown window holding a QTreeView over a QFileSystemModel, both offscreen.
#pragma once

#include "ShellTree.h"

#include "vcl/Forms.h"

#include <QFileSystemModel>
#include <QTreeView>
#include <QWidget>

#include <functional>
#include <string>

namespace shelltree {

// Lays out and paints every shown window now, as the screen would see it.
void PaintWindows();

class ShellTreeScene {
public:
    // Makes the tree a scene shows, owned by the form.
    using TreeMaker = std::function<TShellTree*(TForm& form)>;

    // A shown tree rooted at the directory (a shell path), listing folders and non-folders; a
    // TShellTree unless make makes another.
    explicit ShellTreeScene(const std::string& rootDir, const TreeMaker& make = {});

    TShellTree& Tree() { return *FTree; }
    // The root's child with the text; nullptr when there is none.
    TTreeNode* RootChild(const std::string& text) const;

private:
    TForm FForm{nullptr};
    TShellTree* FTree; // owned by the form
};

class FileModelScene {
public:
    // A shown view whose model has read the host directory root.
    explicit FileModelScene(const QString& root);

    // Expands the folder (a child of the root) and returns once the model has loaded and sorted
    // its entries; false when that takes longer than a minute.
    bool Open(const QString& folder);
    int Rows(const QString& folder) const;

private:
    QWidget FWindow;
    QTreeView* FView; // a child of the window
    QFileSystemModel FModel;
};

} // namespace shelltree
