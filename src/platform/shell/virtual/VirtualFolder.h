// What the virtual folders share: their items are entries read from a file or table, each item
// the folder's kind byte followed by the entry's key. The entries are read again at every
// enumeration and kept process-wide between them, so that the names, attributes and icons asked
// for the items just handed over cost no further reading.
#pragma once

#include "shell/folder/FolderBase.h"
#include "shell/virtual/VirtualEntry.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace shelltree {

namespace shell {

struct VirtualEntryTable;

// What a folder answers with itself when it is a VirtualFolder, for the questions below that only
// virtual folders answer.
inline constexpr IID IID_VirtualFolder{
    0xCC097791, 0xD5F0, 0x4C37, {0x92, 0x39, 0x05, 0x29, 0x12, 0xD9, 0x71, 0xE5}};

class VirtualFolder : public FolderBase {
public:
    // IShellFolder, IUnknown, and IID_VirtualFolder.
    HRESULT QueryInterface(REFIID riid, void** ppv) override;

    // The parse name of one of the items a listing hands over, while its entry is there.
    HRESULT ParsePath(std::string_view path, LPITEMIDLIST* list) override;
    // Reads the entries afresh: one item per entry.
    HRESULT ListItems(SHCONTF flags, std::string& items) override;

    // The icon of one of this folder's items; nothing for an item that is not one of them.
    std::optional<IconName> IconOfItem(ItemBytes item, bool open);
    // The host file or directory of one of this folder's items; nothing when it has none.
    std::optional<std::string> HostPathOfItem(ItemBytes item);

    // The stamps of the sourceFiles.
    std::string listingStamp() override;

protected:
    explicit VirtualFolder(BYTE itemKind) : itemKind_(itemKind) {}

    // Names where the entries come from; it changes when the environment points elsewhere.
    virtual std::string sourceKey() const = 0;
    virtual std::vector<VirtualEntry> readEntries() const = 0;
    // The files and directories the entries are read from, whose stamps change when they may.
    virtual std::vector<std::string> sourceFiles() const = 0;
    // The folder of an entry, a reference of its own in folder: by default the host directory's for
    // a folder entry, none for others.
    virtual HRESULT bindEntry(const VirtualEntry& entry, ComPtr<IShellFolder>& folder);

    HRESULT bindItem(ItemBytes item, ComPtr<IShellFolder>& folder) final;
    std::optional<int> compareItems(ItemBytes a, ItemBytes b) final;
    std::optional<SFGAOF> attributesOfItem(ItemBytes item, SFGAOF asked) final;
    HRESULT displayNameOfItem(ItemBytes item, SHGDNF flags, STRRET* name) final;

private:
    // The key of an item of this folder's kind; nothing for any other item.
    std::optional<std::string_view> keyOf(ItemBytes item) const;
    // The entry of an item, from the entries last read; they are read once more when a key is
    // missed for the first time since the last listing.
    std::shared_ptr<const VirtualEntry> find(ItemBytes item);
    std::shared_ptr<const VirtualEntryTable> refreshedTable();

    const BYTE itemKind_;
    std::shared_ptr<const VirtualEntryTable> table_; // the entries this object answers from
};

} // namespace shell

} // namespace shelltree
