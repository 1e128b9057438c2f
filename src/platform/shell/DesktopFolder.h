// The root of the namespace: the virtual root items (Computer first), then the entries of the
// desktop directory, whose items are those of a folder over that directory.
#pragma once

#include "shell/FileSystemFolder.h"
#include "shell/FolderBase.h"

namespace shell {

class DesktopFolder final : public FolderBase {
public:
    // "C:\dir\sub" to the absolute list [Computer][C][dir][sub].
    HRESULT ParsePath(std::string_view path, LPITEMIDLIST* list) override;
    HRESULT EnumObjects(HWND hwnd, SHCONTF grfFlags, IEnumIDList** ppenum) override;
    // The empty list names the desktop itself.
    HRESULT GetDisplayNameOf(LPCITEMIDLIST pidl, SHGDNF uFlags, STRRET* pName) override;

protected:
    HRESULT bindItem(ItemBytes item, ComPtr<IShellFolder>& folder) override;
    std::optional<int> compareItems(ItemBytes a, ItemBytes b) override;
    std::optional<SFGAOF> attributesOfItem(ItemBytes item, SFGAOF asked) override;
    HRESULT displayNameOfItem(ItemBytes item, SHGDNF flags, STRRET* name) override;

private:
    // The folder over the desktop directory, made again when that directory moves; null while
    // there is none, so that no file-system item is the desktop's.
    FileSystemFolder* directoryFolder();

    ComPtr<FileSystemFolder> directory_;
};

} // namespace shell
