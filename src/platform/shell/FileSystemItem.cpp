/*
 * Writes and reads file-system items: a WORD count that includes itself, a kind byte, the name and
 * a closing zero. Peek checks only this layout; Read also requires a name that a host directory
 * could hold.
 */
#include "shell/FileSystemItem.h"

#include "shell/ItemKinds.h"

namespace shell {

bool IsHostName(std::string_view name) {
    if (name.empty() || name.size() > 255 || name == "." || name == "..")
        return false;
    for (char c : name)
        if (c == '/' || c == '\0')
            return false;
    return true;
}

std::optional<FileSystemItem> PeekFileSystemItem(ItemBytes item) {
    const std::string_view data = ItemData(item);
    if (data.size() < 2 || data.back() != '\0')
        return std::nullopt;
    const auto kind = static_cast<ItemKind>(data[0]);
    if (kind != ItemKind::FileSystemFolder && kind != ItemKind::FileSystemFile)
        return std::nullopt;
    // The kind byte and the closing zero are cut off: six data bytes for "docs" leave the four of
    // the name.
    return FileSystemItem{kind == ItemKind::FileSystemFolder, data.substr(1, data.size() - 2)};
}

std::optional<FileSystemItem> ReadFileSystemItem(ItemBytes item) {
    std::optional<FileSystemItem> entry = PeekFileSystemItem(item);
    if (entry && !IsHostName(entry->name))
        return std::nullopt;
    return entry;
}

void AppendFileSystemItem(std::string& items, bool isFolder, std::string_view name) {
    // For "docs" the count is 2 + 1 + 4 + 1 = 8.
    const WORD count = static_cast<WORD>(sizeof(WORD) + 1 + name.size() + 1);
    items.append(reinterpret_cast<const char*>(&count), sizeof count);
    items += static_cast<char>(isFolder ? ItemKind::FileSystemFolder : ItemKind::FileSystemFile);
    items += name;
    items += '\0';
}

} // namespace shell
