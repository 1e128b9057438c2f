// The desktop's virtual folders. Each reads its entries from the environment of the process when
// it enumerates, and makes its items from what identifies an entry.
#pragma once

#include "shell/virtual/VirtualFolder.h"

namespace shelltree {

namespace shell {

// The freedesktop trashes, the home trash and those of the other local file systems in one: the
// entries of their files/, named by the original paths of their info files, all read-only. A
// trashed directory binds to its folder in files/, so that its content can be seen.
class TrashFolder final : public VirtualFolder {
public:
    TrashFolder();
    // Whether some trash holds anything, for its icon.
    static bool IsFull();

protected:
    std::string sourceKey() const override;
    std::vector<VirtualEntry> readEntries() const override;
    std::vector<std::string> sourceFiles() const override;
    HRESULT bindEntry(const VirtualEntry& entry, ComPtr<IShellFolder>& folder) override;
};

// The recently used files that still exist; a recent directory binds to its folder.
class RecentFolder final : public VirtualFolder {
public:
    RecentFolder();

protected:
    std::string sourceKey() const override;
    std::vector<VirtualEntry> readEntries() const override;
    std::vector<std::string> sourceFiles() const override;
};

// The bookmarked folders; each binds to its folder. Bookmarks to folders that are gone are left
// out; those on network mounts are kept without being checked. A bookmark to another machine's
// location (sftp://, smb://) is an item that is no folder, yet binds to the folder of the
// desktop's virtual file system where that has mounted the location.
class FavoritesFolder final : public VirtualFolder {
public:
    FavoritesFolder();

protected:
    std::string sourceKey() const override;
    std::vector<VirtualEntry> readEntries() const override;
    std::vector<std::string> sourceFiles() const override;
    HRESULT bindEntry(const VirtualEntry& entry, ComPtr<IShellFolder>& folder) override;
};

// The settings panels: the desktop entries that list the Settings category.
class ControlPanelFolder final : public VirtualFolder {
public:
    ControlPanelFolder();

protected:
    std::string sourceKey() const override;
    std::vector<VirtualEntry> readEntries() const override;
    std::vector<std::string> sourceFiles() const override;
};

// The application menu: a folder per main category that some application lists.
class StartMenuFolder final : public VirtualFolder {
public:
    StartMenuFolder();

protected:
    std::string sourceKey() const override;
    std::vector<VirtualEntry> readEntries() const override;
    std::vector<std::string> sourceFiles() const override;
    HRESULT bindEntry(const VirtualEntry& entry, ComPtr<IShellFolder>& folder) override;
};

// The applications of one main category of the menu.
class MenuCategoryFolder final : public VirtualFolder {
public:
    explicit MenuCategoryFolder(std::string category);

protected:
    std::string sourceKey() const override;
    std::vector<VirtualEntry> readEntries() const override;
    std::vector<std::string> sourceFiles() const override;

private:
    const std::string category_;
};

// The print queues of the system printcap.
class PrintersFolder final : public VirtualFolder {
public:
    PrintersFolder();

protected:
    std::string sourceKey() const override;
    std::vector<VirtualEntry> readEntries() const override;
    std::vector<std::string> sourceFiles() const override;
};

// The mounted network file systems but the desktop's own bridge; each binds to its mount point,
// which is never touched to list or describe it, so that a dead server cannot block the listing.
class NetworkFolder final : public VirtualFolder {
public:
    NetworkFolder();
    // The mount table's generation.
    std::string listingStamp() override;

protected:
    std::string sourceKey() const override;
    std::vector<VirtualEntry> readEntries() const override;
    std::vector<std::string> sourceFiles() const override;
};

} // namespace shell

} // namespace shelltree
