// The shell tree control as a Qt widget: it fills whatever room its layout gives it, has the
// control's settings as properties that tell their changes, and reports every change of the
// selection with its path. Paths are the control's Windows-style paths ("C:\home\ann").
#pragma once

#include "ShellTree/SuspendMacros.h"

#include "ShellTree/Export.h"

#include <QFlags>
#include <QItemSelectionModel>
#include <QSize>
#include <QString>
#include <QTreeView>
#include <QWidget>

#include <memory>

namespace shelltree {

class SHELLTREE_EXPORT ShellTreeWidget : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool rootUsePidl READ rootUsePidl WRITE setRootUsePidl NOTIFY rootUsePidlChanged)
    Q_PROPERTY(Pidls rootPidl READ rootPidl WRITE setRootPidl NOTIFY rootPidlChanged)
    Q_PROPERTY(QString rootDir READ rootDir WRITE setRootDir NOTIFY rootDirChanged)
    Q_PROPERTY(VisOptions options READ options WRITE setOptions NOTIFY optionsChanged)
    Q_PROPERTY(QString directory READ directory WRITE setDirectory NOTIFY directoryChanged)

public:
    // The special folders a tree can have as its root, as the control names them.
    enum Pidls {
        PIDL_DESKTOP,
        PIDL_PROGRAMS,
        PIDL_CONTROLS,
        PIDL_PRINTERS,
        PIDL_PERSONAL,
        PIDL_FAVORITES,
        PIDL_STARTUP,
        PIDL_RECENT,
        PIDL_SENDTO,
        PIDL_BITBUCKET,
        PIDL_STARTMENU,
        PIDL_DESKTOPDIRECTORY,
        PIDL_DRIVES,
        PIDL_NETWORK,
        PIDL_NETHOOD,
        PIDL_FONTS,
        PIDL_TEMPLATES,
    };
    Q_ENUM(Pidls)
    // What a listing shows, as the control names it.
    enum VisOption { TF_FOLDERS = 0x1, TF_NONFOLDERS = 0x2, TF_HIDDEN = 0x4 };
    Q_DECLARE_FLAGS(VisOptions, VisOption)
    Q_FLAG(VisOptions)

    // The tree starts with the control's defaults: the desktop, folders only. Each part of the
    // real platform (ShellTree/platform/Platform.h) that the program has not installed is
    // installed.
    explicit ShellTreeWidget(QWidget* parent = nullptr);
    ~ShellTreeWidget() override;

    // The control's RootUsePIDL, RootPIDL, RootDir, Options and Directory. A setting that
    // rebuilds the tree keeps the selected directory where the new tree still holds it. Paths
    // cross losslessly: a byte of a name that is not UTF-8 is the lone surrogate U+DC00 + byte,
    // so a directory() set back selects the same node.
    bool rootUsePidl() const;
    Pidls rootPidl() const;
    // The existing directory at or above the text last set.
    QString rootDir() const;
    VisOptions options() const;
    // The selected node's path; empty without a selection and for an item without a path.
    QString directory() const;

    // The host path of a path of the tree ("/home/ann" for "C:\home\ann" with C: at "/"), as
    // the installed namespace resolves it; empty for a path that names no existing entry.
    static QString hostPath(const QString& path);

    // The view that shows the tree, and its selection, for their look and their signals; the
    // model and the rows are the control's, and another model is not supported.
    QTreeView* view() const;
    QItemSelectionModel* selectionModel() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public Q_SLOTS:
    void setRootUsePidl(bool value);
    void setRootPidl(Pidls value);
    void setRootDir(const QString& value);
    void setOptions(VisOptions value);
    // Opens the tree down to the existing directory at or above the path and selects it, when
    // the tree holds it; otherwise the selection stays.
    void setDirectory(const QString& value);
    // Reads every folder the tree has read again, keeping the expansion and the selection where
    // their nodes remain (the nearest remaining folder is selected for one that went). The tree
    // follows the changes of its folders by itself; this is for what cannot be followed, as F5
    // in the tree is.
    void refresh();

Q_SIGNALS:
    void rootUsePidlChanged(bool value);
    void rootPidlChanged(Pidls value);
    void rootDirChanged(const QString& value);
    void optionsChanged(VisOptions value);
    // The selection changed, from code or by the user; path is the selected node's directory,
    // empty for an item without one. A setting that rebuilds the tree tells only where the
    // selection ends, and only when that is another directory.
    void directoryChanged(const QString& path);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class Private;
    // Runs a change that may rebuild the tree, selects the directory again where the new tree
    // holds it, and tells the selection's end.
    template <class Change> void rebuildKeepingDirectory(Change change);

    std::unique_ptr<Private> d;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(ShellTreeWidget::VisOptions)

} // namespace shelltree

#include "ShellTree/RestoreMacros.h"
