// Items without a path are parsed by names that spell their data: "::{42}" for the trash, so that
// parsing the name gives back the item's own bytes whatever its data holds.
#pragma once

#include "shell/items/ItemIdList.h"

#include <optional>
#include <string>
#include <string_view>

namespace shelltree {

namespace shell {

std::string ParseNameOfItem(ItemBytes item);
// The item data a parse name spells; nothing for text that is no such name.
std::optional<std::string> ItemDataOfParseName(std::string_view name);

} // namespace shell

} // namespace shelltree
