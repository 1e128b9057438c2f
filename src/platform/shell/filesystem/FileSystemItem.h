// The item of a host directory entry: its kind (folder or not), its NUL-terminated name and the
// name's sort key (NameOrder.h). It holds nothing that changes over time, and the key depends on
// the name and the process's locale alone, so the same entry always gives the same bytes.
#pragma once

#include "shell/items/ItemIdList.h"

#include <optional>
#include <string>
#include <string_view>

namespace shelltree {

namespace shell {

struct FileSystemItem {
    bool isFolder;
    std::string_view name; // the host's bytes, inside the item
    std::string_view key;  // the bytes after the name's NUL
};

// Nothing for an item of another kind or one whose name is no single host name.
std::optional<FileSystemItem> ReadFileSystemItem(ItemBytes item);
// The same without checking the name, for ordering alone, where a bad name does no harm.
std::optional<FileSystemItem> PeekFileSystemItem(ItemBytes item);
// Appends the item of an entry, its key computed here, to a run of items.
void AppendFileSystemItem(std::string& items, bool isFolder, std::string_view name);
// The offset of the NUL-terminated name from the start of the item.
inline constexpr std::size_t FileSystemItemNameOffset = sizeof(WORD) + 1;
// A name one host directory can hold: not empty, not "." or "..", no "/" or NUL, at most 255 bytes.
bool IsHostName(std::string_view name);

} // namespace shell

} // namespace shelltree
