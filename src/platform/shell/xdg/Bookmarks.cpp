#include "shell/xdg/Bookmarks.h"

#include "shell/xdg/BaseDirs.h"
#include "shell/xdg/FileRead.h"
#include "shell/xdg/FileUri.h"
#include "shell/xdg/Limits.h"
#include "shell/xdg/Lines.h"
#include "shell/xdg/NameChecks.h"
#include "shell/xdg/ParsedFile.h"
#include "shell/xdg/Paths.h"

#include <unordered_set>

namespace xdg {

std::vector<Bookmark> ParseBookmarks(std::string_view text) {
    std::vector<Bookmark> bookmarks;
    std::unordered_set<std::string> seen;
    for (std::string_view line : SplitLines(text)) {
        if (bookmarks.size() >= kMaxItems)
            break;
        const std::size_t space = line.find(' ');
        std::optional<std::string> path = FilePathFromUri(line.substr(0, space));
        // Spelt as the namespace spells paths, so that one folder spelt two ways is one bookmark.
        if (path)
            path = NormalPath(*path);
        if (!path || !seen.insert(*path).second)
            continue;
        std::string label;
        if (space != std::string_view::npos)
            label = TrimBlanks(line.substr(space + 1));
        std::string name = IsValidName(label) ? std::move(label) : BaseName(*path);
        bookmarks.push_back({std::move(*path), std::move(name)});
    }
    return bookmarks;
}

std::optional<std::string> BookmarksFile(const Environment& env) {
    if (std::optional<std::string> config = ConfigHome(env)) {
        std::string file = JoinPath(JoinPath(*config, "gtk-3.0"), "bookmarks");
        if (PathExists(file))
            return file;
    }
    if (std::optional<std::string> home = Home(env)) {
        std::string file = JoinPath(*home, ".gtk-bookmarks");
        if (PathExists(file))
            return file;
    }
    return std::nullopt;
}

std::vector<Bookmark> ReadBookmarks(const Environment& env) {
    const std::optional<std::string> file = BookmarksFile(env);
    if (!file)
        return {};
    static ParsedFile<std::vector<Bookmark>> bookmarks(ParseBookmarks, kMaxFileBytes);
    return bookmarks.Read(*file);
}

} // namespace xdg
