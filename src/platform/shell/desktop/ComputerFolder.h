// The computer: one item per mapped drive letter, each binding to a folder over its directory.
#pragma once

#include "shell/folder/FolderBase.h"

namespace shelltree {

namespace shell {

class ComputerFolder final : public FolderBase {
public:
    // The mapped drives, in alphabetical order, when folders are asked for.
    HRESULT ListItems(SHCONTF flags, std::string& items) override;

    // A typed path ("C:\dir\sub", "c:/dir", "C:", "/host/path") to a relative list.
    HRESULT ParsePath(std::string_view path, LPITEMIDLIST* list) override;

    // The item's drive letter, nothing for an item that is no drive.
    static std::optional<char> DriveLetterOf(ItemBytes item);

    // The mapped drives, and the mount table's generation: a file system mounted on a drive's
    // directory, or taken away, changes what the drive holds.
    std::string listingStamp() override;

protected:
    HRESULT bindItem(ItemBytes item, ComPtr<IShellFolder>& folder) override;
    std::optional<int> compareItems(ItemBytes a, ItemBytes b) override;
    std::optional<SFGAOF> attributesOfItem(ItemBytes item, SFGAOF asked) override;
    HRESULT displayNameOfItem(ItemBytes item, SHGDNF flags, STRRET* name) override;
};

} // namespace shell

} // namespace shelltree
