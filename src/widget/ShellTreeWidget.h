// The shell tree control as a Qt widget: it fills whatever room its layout gives it, has the
// control's settings as properties and reports every change of the selection with its path.
// Paths are the control's Windows-style paths ("C:\home\ann").
#pragma once

#include "ShellTree/ShellTreeTypes.h"

#include <QString>
#include <QWidget>

#include <memory>

namespace shelltree {

class TShellTree;
class TWinControl;

class ShellTreeWidget : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool rootUsePidl READ rootUsePidl WRITE setRootUsePidl)
    Q_PROPERTY(TPidls rootPidl READ rootPidl WRITE setRootPidl)
    Q_PROPERTY(QString rootDir READ rootDir WRITE setRootDir)
    Q_PROPERTY(TVisOptions options READ options WRITE setOptions)
    Q_PROPERTY(QString directory READ directory WRITE setDirectory NOTIFY directoryChanged)

public:
    // The tree starts with the control's defaults: the desktop, folders only. Each part of the
    // real platform (platform/Platform.h) that the program has not installed is installed.
    explicit ShellTreeWidget(QWidget* parent = nullptr);
    ~ShellTreeWidget() override;

    // The control's RootUsePIDL, RootPIDL, RootDir, Options and Directory.
    bool rootUsePidl() const;
    void setRootUsePidl(bool value);
    TPidls rootPidl() const;
    void setRootPidl(TPidls value);
    QString rootDir() const;
    void setRootDir(const QString& value);
    TVisOptions options() const;
    void setOptions(TVisOptions value);
    QString directory() const;
    void setDirectory(const QString& value);

    // The host path of a path of the tree ("/home/ann" for "C:\home\ann" with C: at "/"), as
    // the installed namespace resolves it; empty for a path that names no existing entry.
    static QString hostPath(const QString& path);

    QSize sizeHint() const override;

public Q_SLOTS:
    // Reads every folder the tree has read again, keeping the expansion and the selection where
    // their nodes remain. The tree follows the changes of its folders by itself (the control's
    // AutoRefresh is on); this is for what the namespace cannot follow, as F5 in the tree is.
    void refresh();

Q_SIGNALS:
    // The selection changed, from code or by the user; path is the selected node's directory,
    // empty for an item without one.
    void directoryChanged(const QString& path);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::unique_ptr<TWinControl> FHost; // the tree's owner and parent; its window is our child
    TShellTree* FTree;                  // owned by FHost
};

} // namespace shelltree
