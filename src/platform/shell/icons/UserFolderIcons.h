// The icons of the user's own folders: the home folder and each folder of user-dirs.dirs, wherever
// the namespace shows them.
#pragma once

#include "shell/icons/FileIcons.h"

#include <optional>
#include <string_view>

namespace shelltree {

namespace shell {

// The user folders are worked out again (from the environment and user-dirs.dirs) at most once
// after each call of this, so that the icons of one listing's items cost no look at the settings
// each. Every listing and parse makes it where they begin, in FolderBase, and every special-folder
// lookup in LocateSpecialFolder: no folder kind calls it.
void UserFoldersMayHaveChanged();

// Whether some user folder (or the home folder) has this last component; a cheap test before
// the path of an item is worked out.
bool MayBeUserFolderName(std::string_view name);
// "user-home" for the home folder, "folder-music" for the music folder...; nothing for any other
// path. The path is compared as NormalPath spells it.
std::optional<IconName> UserFolderIcon(std::string_view hostPath);

} // namespace shell

} // namespace shelltree
