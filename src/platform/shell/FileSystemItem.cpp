#include "FileSystemItem.h"

#include "ItemKinds.h"

namespace shell {

bool IsHostName(std::string_view name) {
    return !name.empty() && name.size() <= 255 && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

std::optional<FileSystemItem> ReadFileSystemItem(ItemBytes item) {
    const std::string_view data = ItemData(item);
    if (data.size() < 2 || data.back() != '\0')
        return std::nullopt;
    const auto kind = static_cast<ItemKind>(data[0]);
    if (kind != ItemKind::FileSystemFolder && kind != ItemKind::FileSystemFile)
        return std::nullopt;
    const std::string_view name = data.substr(1, data.size() - 2);
    if (!IsHostName(name))
        return std::nullopt;
    return FileSystemItem{kind == ItemKind::FileSystemFolder, name};
}

std::string FileSystemItemData(bool isFolder, std::string_view name) {
    std::string data;
    data.reserve(name.size() + 2);
    data += static_cast<char>(isFolder ? ItemKind::FileSystemFolder : ItemKind::FileSystemFile);
    data += name;
    data += '\0';
    return data;
}

} // namespace shell
