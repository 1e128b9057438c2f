// The names and icons a desktop ships for its menu's folders: the ".directory" files of the
// menu specification in desktop-directories below $XDG_DATA_HOME and each of $XDG_DATA_DIRS.
#pragma once

#include "shell/xdg/Environment.h"

#include <optional>
#include <string>
#include <string_view>

namespace shelltree {

namespace xdg {

struct MenuDirectory {
    std::string name; // localised to MessagesLocale
    std::string icon; // empty when the file gives none
};

// What the first readable file for a main category ("AudioVideo", "System"...) says, looking
// for "<category>.directory" and the other names menus give it ("System-Tools.directory").
// Nothing when no file has a name to show.
std::optional<MenuDirectory> FindMenuDirectory(std::string_view category, const Environment& env);

} // namespace xdg

} // namespace shelltree
