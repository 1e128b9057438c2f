/*
 * Finds the bookmarks file, reads it through a cache of parsed files and turns its lines into
 * bookmarks. Each bookmark carries either a local path or a remote URI, never both, and a name to
 * show. A line with an unknown kind of URI, a repeated target or no usable name is skipped without
 * ending the parse.
 */
#include "shell/xdg/Bookmarks.h"

#include "shell/host/FileRead.h"
#include "shell/host/Limits.h"
#include "shell/host/Lines.h"
#include "shell/host/Paths.h"
#include "shell/xdg/BaseDirs.h"
#include "shell/xdg/FileUri.h"
#include "shell/xdg/NameChecks.h"
#include "shell/xdg/ParsedFile.h"
#include "shell/xdg/RemoteUri.h"

#include <unordered_set>

namespace shelltree {

namespace xdg {

std::vector<Bookmark> ParseBookmarks(std::string_view text) {
    std::vector<Bookmark> bookmarks;
    std::unordered_set<std::string> seen;
    for (std::string_view line : host::SplitLines(text)) {
        // The cap counts the bookmarks kept, so skipped lines do not use it up.
        if (bookmarks.size() >= host::kMaxItems)
            break;
        const std::size_t space = line.find(' ');
        const std::string_view uri = line.substr(0, space);
        Bookmark bookmark;
        std::string ownName;
        if (std::optional<std::string> path = FilePathFromUri(uri)) {
            // Spelt as the namespace spells paths, so that one folder spelt two ways is one.
            bookmark.path = host::NormalPath(*path);
            ownName = host::BaseName(bookmark.path);
        } else if (std::optional<RemoteLocation> remote = ParseRemoteUri(uri)) {
            bookmark.remoteUri = uri;
            ownName = RemoteDisplayName(*remote);
        } else {
            continue;
        }
        // A path starts with "/", a URI with its scheme: the two never meet.
        if (!seen.insert(bookmark.path + bookmark.remoteUri).second)
            continue;
        std::string label;
        if (space != std::string_view::npos)
            label = host::TrimBlanks(line.substr(space + 1));
        if (!IsValidName(label) && !IsValidName(ownName))
            continue;
        bookmark.name = IsValidName(label) ? std::move(label) : std::move(ownName);
        bookmarks.push_back(std::move(bookmark));
    }
    return bookmarks;
}

// Existence alone decides: an empty file in gtk-3.0 still wins, and the one in the home directory
// is then not consulted.
std::optional<std::string> BookmarksFile(const Environment& env) {
    if (std::optional<std::string> config = ConfigHome(env)) {
        std::string file = host::JoinPath(host::JoinPath(*config, "gtk-3.0"), "bookmarks");
        if (host::PathExists(file))
            return file;
    }
    if (std::optional<std::string> home = Home(env)) {
        std::string file = host::JoinPath(*home, ".gtk-bookmarks");
        if (host::PathExists(file))
            return file;
    }
    return std::nullopt;
}

std::vector<Bookmark> ReadBookmarks(const Environment& env) {
    const std::optional<std::string> file = BookmarksFile(env);
    if (!file)
        return {};
    // Static, so that the parsed bookmarks outlive the call and later calls can reuse them. The
    // empty second argument of Read is where ScanApplications passes its locale; parsing bookmarks
    // depends on none.
    static ParsedFiles<std::vector<Bookmark>> bookmarks(host::kMaxFileBytes, host::kMaxFileBytes);
    return bookmarks.Read(*file, {}, ParseBookmarks);
}

} // namespace xdg

} // namespace shelltree
