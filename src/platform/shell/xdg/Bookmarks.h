// The bookmarked folders of the file chooser: $XDG_CONFIG_HOME/gtk-3.0/bookmarks, else
// $HOME/.gtk-bookmarks, one "file:///path Optional label" per line.
#pragma once

#include "shell/xdg/Environment.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shelltree {

namespace xdg {

struct Bookmark {
    // The local folder, percent-decoded from the URI and spelt as NormalPath spells it; empty for
    // a location on another machine. It may no longer exist (see IsDirectory).
    std::string path;
    // The label when the line has a usable one, else the folder's name (RemoteDisplayName for a
    // location on another machine).
    std::string name;
    // The URI as written of a location on another machine (sftp://, smb://...; see
    // ParseRemoteUri); empty for a local folder.
    std::string remoteUri;
};

// The bookmarks in file order, each local folder and each other URI once (its first line), at
// most kMaxItems.
std::vector<Bookmark> ParseBookmarks(std::string_view text);

// The bookmarks file in use: the first of the two that exists.
std::optional<std::string> BookmarksFile(const Environment& env);

// ParseBookmarks of BookmarksFile; none when there is none or it cannot be read. The file is parsed
// again only when it has changed.
std::vector<Bookmark> ReadBookmarks(const Environment& env);

} // namespace xdg

} // namespace shelltree
