// A Qt program's own main window: the shell tree beside a list of the selected folder's files, a
// line edit that shows the selected directory and opens the one typed into it, and a check box
// that adds hidden folders to the tree.
#pragma once

#include "ShellTree/ShellTreeWidget.h"

#include <QCheckBox>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>

class MainWindow : public QMainWindow {
public:
    MainWindow();

    shelltree::ShellTreeWidget* tree() const { return tree_; }
    QLineEdit* path() const { return path_; }
    QCheckBox* hiddenFolders() const { return hiddenFolders_; }
    QListView* files() const { return files_; }

private:
    void showFilesOf(const QString& directory);

    QFileSystemModel filesModel_;
    shelltree::ShellTreeWidget* tree_;
    QLineEdit* path_;
    QCheckBox* hiddenFolders_;
    QListView* files_;
};
