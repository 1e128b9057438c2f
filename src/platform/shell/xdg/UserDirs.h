// The user's well-known folders from $XDG_CONFIG_HOME/user-dirs.dirs, lines such as
//   XDG_DESKTOP_DIR="$HOME/Desktop"
// overridden by variables of the same name in the environment.
#pragma once

#include "shell/xdg/Environment.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shelltree {

namespace xdg {

enum class UserDirKind {
    Desktop,
    Download,
    Templates,
    PublicShare,
    Documents,
    Music,
    Pictures,
    Videos
};

struct UserDirSetting {
    UserDirKind kind;
    // The absolute directory as NormalPath spells it; nothing when it is set to $HOME itself,
    // which turns the folder off.
    std::optional<std::string> path;
};

// One setting per kind the text sets, in the order of the kinds' first lines; a later line for
// the same kind replaces an earlier one. Values are "$HOME/..." (expanded with home) or absolute
// paths, quoted or not; anything else is ignored, as are comments and unknown names.
std::vector<UserDirSetting> ParseUserDirs(std::string_view text, std::string_view home);

// The folder of that kind: the environment variable (XDG_DESKTOP_DIR...), else the file, else
// the default (documents: $HOME; desktop: $HOME/Desktop; templates: $HOME/Templates; the others
// have none). Nothing when the folder is turned off or there is no default.
std::optional<std::string> UserDir(UserDirKind kind, const Environment& env);

// Every kind, in the order of the enumeration.
inline constexpr UserDirKind kUserDirKinds[] = {
    UserDirKind::Desktop,   UserDirKind::Download, UserDirKind::Templates, UserDirKind::PublicShare,
    UserDirKind::Documents, UserDirKind::Music,    UserDirKind::Pictures,  UserDirKind::Videos};

// The freedesktop icon of a kind's folder ("folder-music", "user-desktop").
std::string_view UserDirIcon(UserDirKind kind);

// The file the settings come from, $XDG_CONFIG_HOME/user-dirs.dirs, whether it exists or not.
std::optional<std::string> UserDirsFile(const Environment& env);

} // namespace xdg

} // namespace shelltree
