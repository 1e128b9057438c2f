#include "shell/filesystem/TypedPaths.h"

#include "shell/filesystem/DriveMap.h"
#include "shell/filesystem/FileSystemItem.h"
#include "shell/filesystem/HostProbes.h"
#include "shell/host/Paths.h"
#include "winapi/TextConv.h"

#include <cerrno>
#include <climits>
#include <optional>
#include <sys/stat.h>

namespace shelltree {

namespace shell {

namespace {

// A host path fits in PATH_MAX and each of its bytes may be typed as a three-byte escape: longer
// text names nothing and is refused before any system call.
constexpr std::size_t maxTypedText = 3 * PATH_MAX;
constexpr std::string_view windowsSeparators = "\\/";

HRESULT invalidName() {
    return HRESULT_FROM_WIN32(ERROR_INVALID_NAME);
}

bool isSeparator(char c) {
    return windowsSeparators.find(c) != std::string_view::npos;
}

// NUL would end the host path early, so text that holds one names nothing.
bool isTypable(std::string_view text) {
    return !text.empty() && text.size() <= maxTypedText &&
           text.find('\0') == std::string_view::npos;
}

// The names of a path, resolved on the text.
struct Names {
    std::vector<std::string_view> names;
    bool folderOnly = false; // a final separator, "." or ".." names a folder
};

Names namesOf(std::string_view text, std::string_view separators) {
    Names resolved;
    while (true) {
        const std::size_t end = text.find_first_of(separators);
        const std::string_view name = text.substr(0, end);
        if (name == "..") {
            if (!resolved.names.empty())
                resolved.names.pop_back();
        } else if (!name.empty() && name != ".") {
            resolved.names.push_back(name);
        }
        if (end == std::string_view::npos) {
            resolved.folderOnly = name.empty() || name == "." || name == "..";
            return resolved;
        }
        text.remove_prefix(end + 1);
    }
}

bool isFolderEntry(const HostEntry& entry) {
    struct stat target;
    return S_ISDIR(entry.info.st_mode) ||
           (S_ISLNK(entry.info.st_mode) && stat(entry.path.c_str(), &target) == 0 &&
            S_ISDIR(target.st_mode));
}

HRESULT walk(std::string dir, const Names& names, NameSpelling spelling,
             std::vector<PathEntry>& entries) {
    entries.clear();
    for (std::size_t i = 0; i < names.names.size(); ++i) {
        const bool last = i + 1 == names.names.size();
        std::optional<HostEntry> entry = FindHostEntry(dir, names.names[i], spelling);
        if (!entry && errno == EACCES)
            return E_ACCESSDENIED;
        if (!entry)
            return HRESULT_FROM_WIN32(last ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND);
        const bool isFolder = isFolderEntry(*entry);
        if (!isFolder && (!last || names.folderOnly))
            return HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
        dir = entry->path;
        entries.push_back({std::move(entry->name), std::move(entry->path), isFolder});
    }
    return S_OK;
}

// The drive's directory, while it is one.
HRESULT driveRoot(char letter, ResolvedPath& resolved) {
    const std::optional<std::string> hostDir = DriveHostDir(letter);
    struct stat info;
    if (!hostDir || stat(hostDir->c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
    resolved.letter = static_cast<char>(LowerAscii(letter) - 'a' + 'A');
    resolved.hostDir = *hostDir;
    return S_OK;
}

// "/home/ann" through the drive whose directory holds it most closely; its names are the host's
// own, with no escapes to turn back.
HRESULT resolveHostPath(std::string_view text, ResolvedPath& resolved) {
    Names names = namesOf(text, "/");
    std::string host;
    for (std::string_view name : names.names)
        host = host::JoinPath(host, name);
    const std::optional<std::string> windows = WindowsPathFromHostPath(host.empty() ? "/" : host);
    if (!windows)
        return HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
    if (const HRESULT hr = driveRoot((*windows)[0], resolved); FAILED(hr))
        return hr;
    // The drive's directory is a prefix of the resolved text, one name per component.
    const std::size_t driveDepth = namesOf(resolved.hostDir, "/").names.size();
    if (driveDepth > names.names.size())
        return HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
    names.names.erase(names.names.begin(),
                      names.names.begin() + static_cast<std::ptrdiff_t>(driveDepth));
    return walk(resolved.hostDir, names, NameSpelling::Host, resolved.entries);
}

} // namespace

bool IsAbsoluteTypedPath(std::string_view text) {
    if (text.starts_with('/'))
        return true;
    const char letter = text.empty() ? '\0' : LowerAscii(text[0]);
    return text.size() >= 2 && letter >= 'a' && letter <= 'z' && text[1] == ':';
}

HRESULT ResolveTypedPath(std::string_view text, ResolvedPath& resolved) {
    if (!isTypable(text) || !IsAbsoluteTypedPath(text))
        return invalidName();
    if (text.front() == '/')
        return resolveHostPath(text, resolved);
    // "C:dir" would need a current directory on the drive.
    if (text.size() > 2 && !isSeparator(text[2]))
        return invalidName();
    if (const HRESULT hr = driveRoot(text[0], resolved); FAILED(hr))
        return hr;
    return walk(resolved.hostDir, namesOf(text.substr(2), windowsSeparators), NameSpelling::Escaped,
                resolved.entries);
}

HRESULT ResolveRelativePath(const std::string& dir, std::string_view text,
                            std::vector<PathEntry>& entries) {
    if (!isTypable(text) || isSeparator(text.front()))
        return invalidName();
    const Names names = namesOf(text, windowsSeparators);
    if (names.names.empty())
        return invalidName();
    return walk(dir, names, NameSpelling::Escaped, entries);
}

std::string ItemsOfEntries(const std::vector<PathEntry>& entries) {
    std::string items;
    for (const PathEntry& entry : entries)
        AppendFileSystemItem(items, entry.isFolder, entry.name);
    return items;
}

std::optional<std::string> HostPathOfTypedPath(std::string_view text) {
    ResolvedPath resolved;
    if (FAILED(ResolveTypedPath(text, resolved)))
        return std::nullopt;
    return resolved.entries.empty() ? resolved.hostDir : resolved.entries.back().path;
}

} // namespace shell

} // namespace shelltree
