// The base directories of the user, from the environment. A value that is not an absolute path
// is invalid and ignored, as if the variable were unset; a valid one comes as NormalPath spells
// it, so that the paths of the folders below it map to Windows paths.
#pragma once

#include "shell/xdg/Environment.h"

#include <optional>
#include <string>
#include <vector>

namespace shelltree {

namespace xdg {

// $HOME; nothing when it is unset or relative.
std::optional<std::string> Home(const Environment& env);
// $XDG_DATA_HOME, else $HOME/.local/share.
std::optional<std::string> DataHome(const Environment& env);
// $XDG_CONFIG_HOME, else $HOME/.config.
std::optional<std::string> ConfigHome(const Environment& env);
// The absolute entries of $XDG_DATA_DIRS in order; /usr/local/share, /usr/share when there are
// none.
std::vector<std::string> DataDirs(const Environment& env);
// $XDG_RUNTIME_DIR; it has no default.
std::optional<std::string> RuntimeDir(const Environment& env);

} // namespace xdg

} // namespace shelltree
