// The root of the namespace: the virtual root items (Computer first), then the entries of the
// desktop directory, whose items are those of a folder over that directory.
#pragma once

#include "shell/filesystem/FileSystemFolder.h"
#include "shell/folder/FolderBase.h"

namespace shelltree {

namespace shell {

class DesktopFolder final : public FolderBase {
public:
    // A typed path ("C:\dir\sub") to the absolute list [Computer][C][dir][sub], the name of an
    // entry of the desktop directory to its item, and the parse names of items without a path
    // ("::{42}\::{82...}") to those items; the desktop's own ("::{}") to the empty list.
    HRESULT ParsePath(std::string_view path, LPITEMIDLIST* list) override;
    // The listed virtual root items, then the entries of the desktop directory; a missing or
    // unreadable directory leaves the virtual items alone.
    HRESULT ListItems(SHCONTF flags, std::string& items) override;
    // The empty list names the desktop itself; its parse name is "::{}".
    HRESULT GetDisplayNameOf(LPCITEMIDLIST pidl, SHGDNF uFlags, STRRET* pName) override;

    // The desktop directory.
    std::optional<std::string> listedDirectory() override;
    // Which virtual root items are listed, and where the desktop directory is.
    std::string listingStamp() override;

protected:
    HRESULT bindItem(ItemBytes item, ComPtr<IShellFolder>& folder) override;
    std::optional<int> compareItems(ItemBytes a, ItemBytes b) override;
    std::optional<SFGAOF> attributesOfItem(ItemBytes item, SFGAOF asked) override;
    HRESULT displayNameOfItem(ItemBytes item, SHGDNF flags, STRRET* name) override;

private:
    HRESULT parseItemNames(std::string_view path, LPITEMIDLIST* list);
    // The folder over the desktop directory, owned by the desktop and made again when that
    // directory moves; null while there is none, so that no file-system item is the desktop's.
    FileSystemFolder* directoryFolder();

    ComPtr<FileSystemFolder> directory_;
};

} // namespace shell

} // namespace shelltree
