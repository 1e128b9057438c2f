// The directories behind the file-system special folders that are not user directories. Each is
// the path the rules give, whether or not it exists; the caller decides what a missing one means.
#pragma once

#include "shell/xdg/Environment.h"

#include <optional>
#include <string>

namespace shelltree {

namespace xdg {

// $XDG_DATA_HOME/applications: the user's own application entries.
std::optional<std::string> UserApplicationsDir(const Environment& env);
// $XDG_CONFIG_HOME/autostart: entries started with the session.
std::optional<std::string> AutostartDir(const Environment& env);
// $XDG_RUNTIME_DIR/gvfs: where the desktop's network mounts appear as folders.
std::optional<std::string> NetworkShortcutsDir(const Environment& env);
// $XDG_DATA_HOME/fonts when it is a directory, else /usr/share/fonts.
std::string FontsDir(const Environment& env);

} // namespace xdg

} // namespace shelltree
