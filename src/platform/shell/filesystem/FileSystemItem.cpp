/*
 * Packs a host directory entry into one item of a run and parses such items back. An item is a
 * WORD byte count, a kind byte, the name with its NUL, then the sort key up to the end. Reading
 * copies nothing: name and key are views into the item's bytes, so they must not outlive them.
 */
#include "shell/filesystem/FileSystemItem.h"

#include "shell/items/ItemKinds.h"
#include "shell/names/NameOrder.h"

#include <cstring>

namespace shelltree {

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
    if (data.empty())
        return std::nullopt;
    const auto kind = static_cast<ItemKind>(data[0]);
    if (kind != ItemKind::FileSystemFolder && kind != ItemKind::FileSystemFile)
        return std::nullopt;
    // The search starts behind the kind byte. For the name "ab" the NUL is at 3, so the name is 2
    // bytes from 1 and the key starts at 4.
    const std::size_t end = data.find('\0', 1);
    if (end == std::string_view::npos)
        return std::nullopt;
    return FileSystemItem{kind == ItemKind::FileSystemFolder, data.substr(1, end - 1),
                          data.substr(end + 1)};
}

std::optional<FileSystemItem> ReadFileSystemItem(ItemBytes item) {
    std::optional<FileSystemItem> entry = PeekFileSystemItem(item);
    if (entry && !IsHostName(entry->name))
        return std::nullopt;
    return entry;
}

void AppendFileSystemItem(std::string& items, bool isFolder, std::string_view name) {
    // An offset, not a pointer, since appending may move the string's buffer; the count is patched
    // in once the key's length is known.
    const std::size_t start = items.size();
    items.append(sizeof(WORD), '\0');
    items += static_cast<char>(isFolder ? ItemKind::FileSystemFolder : ItemKind::FileSystemFile);
    items += name;
    items += '\0';
    AppendItemKey(items, name);
    // At most 2 + 1 + 255 + 1 + ItemKeyBytes bytes for a host name.
    const auto count = static_cast<WORD>(items.size() - start);
    std::memcpy(items.data() + start, &count, sizeof count);
}

} // namespace shell

} // namespace shelltree
