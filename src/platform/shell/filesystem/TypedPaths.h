// Paths as people type them, resolved to the entries they name. "/" separates like "\", doubled
// separators count once, "." and ".." are resolved on the text and never climb above where the
// path starts, "C:" is the drive's root and a host path ("/home/ann") goes through the drive map.
// Each name is found as written, else by its escapes, else as the one entry that matches it
// without regard to case. Parsing, file attributes and the directory test all resolve here.
#pragma once

#include "winapi/WinTypes.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shelltree {

namespace shell {

// One entry a path passes through.
struct PathEntry {
    std::string name; // the host's bytes
    std::string path; // on the host
    bool isFolder;    // symbolic links to folders included
};

// An absolute path: its drive and the entries below the drive's root.
struct ResolvedPath {
    char letter; // upper case
    std::string hostDir;
    std::vector<PathEntry> entries;
};

// Whether the text starts as an absolute path does: a drive letter and a colon, or "/".
bool IsAbsoluteTypedPath(std::string_view text);
// S_OK, or the status ParseDisplayName fails with.
HRESULT ResolveTypedPath(std::string_view text, ResolvedPath& resolved);
// The host path the typed path names; nothing when it names nothing.
std::optional<std::string> HostPathOfTypedPath(std::string_view text);
// A path relative to a host directory, which it cannot leave; it names at least one entry.
HRESULT ResolveRelativePath(const std::string& dir, std::string_view text,
                            std::vector<PathEntry>& entries);
// The file-system items of the entries, as a listing makes them.
std::string ItemsOfEntries(const std::vector<PathEntry>& entries);

} // namespace shell

} // namespace shelltree
