/*
 * Holds one host directory per drive letter in a 26-slot array and translates host paths back
 * through it. The initial map is built once and then stays as it is; the current map starts as a
 * copy of it and is what the public functions read and change. They lock mapMutex for each use of
 * the current map and hand out copies, so no reference into it outlives the lock.
 */
#include "shell/filesystem/DriveMap.h"

#include "shell/names/NameEscapes.h"
#include "winapi/TextConv.h"

#include <array>
#include <cstdlib>
#include <mutex>

namespace shelltree {

namespace {

using Map = std::array<std::optional<std::string>, 26>;

// -1 marks a non-letter and must be tested before the value indexes the map; 'D' and 'd' both give
// 3.
int slotOf(char letter) {
    const char lower = LowerAscii(letter);
    return lower >= 'a' && lower <= 'z' ? lower - 'a' : -1;
}

// "C=/srv/root;D=/mnt/data". Entries that are not a letter, "=" and an absolute directory are
// skipped; a setting without any valid entry leaves no drive mapped.
Map mapFromSetting(std::string_view setting) {
    Map map;
    while (!setting.empty()) {
        const std::size_t end = setting.find(';');
        const std::string_view entry = setting.substr(0, end);
        setting = end == std::string_view::npos ? std::string_view{} : setting.substr(end + 1);
        // The size test comes first so that both indexes exist; "C=/" is the shortest entry
        // accepted. When a letter comes twice, the later directory wins.
        if (entry.size() < 3 || entry[1] != '=' || entry[2] != '/')
            continue;
        const int slot = slotOf(entry[0]);
        if (slot >= 0)
            map[slot] = std::string(entry.substr(2));
    }
    return map;
}

// The map the process starts with: the setting, read once, or C: = "/".
const Map& initialMap() {
    static const Map map = [] {
        if (const char* setting = std::getenv("SHELLTREE_DRIVES"))
            return mapFromSetting(setting);
        Map fallback;
        fallback['C' - 'A'] = "/";
        return fallback;
    }();
    return map;
}

std::mutex mapMutex;

// Callers hold mapMutex, as the reference returned leads straight to the shared map.
Map& currentMap() {
    static Map map = initialMap();
    return map;
}

} // namespace

namespace shell {

void MapDrive(char letter, std::string hostDir) {
    const int slot = slotOf(letter);
    if (slot < 0 || !hostDir.starts_with('/'))
        return;
    std::lock_guard lock(mapMutex);
    currentMap()[slot] = std::move(hostDir);
}

void UnmapDrive(char letter) {
    const int slot = slotOf(letter);
    if (slot < 0)
        return;
    std::lock_guard lock(mapMutex);
    currentMap()[slot].reset();
}

void ResetDriveMap() {
    std::lock_guard lock(mapMutex);
    currentMap() = initialMap();
}

std::optional<std::string> DriveHostDir(char letter) {
    const int slot = slotOf(letter);
    if (slot < 0)
        return std::nullopt;
    std::lock_guard lock(mapMutex);
    return currentMap()[slot];
}

std::string MappedDrives() {
    std::lock_guard lock(mapMutex);
    std::string letters;
    for (int slot = 0; slot < 26; ++slot)
        if (currentMap()[slot])
            letters += static_cast<char>('A' + slot);
    return letters;
}

std::optional<std::string> WindowsPathFromHostPath(std::string_view hostPath) {
    if (hostPath.empty() || hostPath[0] != '/')
        return std::nullopt;
    std::optional<char> bestLetter;
    std::size_t bestLength = 0; // of the drive directory without its final slashes
    {
        std::lock_guard lock(mapMutex);
        for (int slot = 0; slot < 26; ++slot) {
            if (!currentMap()[slot])
                continue;
            std::string_view dir = *currentMap()[slot];
            // "/" shrinks to an empty prefix, which holds each absolute path, and "/srv/" to
            // "/srv".
            while (!dir.empty() && dir.back() == '/')
                dir.remove_suffix(1);
            // The character after the prefix must be a slash, or "/srv" would also claim
            // "/srvdata".
            const bool holds = hostPath.starts_with(dir) &&
                               (hostPath.size() == dir.size() || hostPath[dir.size()] == '/');
            // The letter test lets a root drive of length 0 be taken at all; on equal lengths the
            // earlier letter stays. With C=/ and D=/mnt/data, "/mnt/data/x" gives lengths 0 and 9,
            // so D is chosen and "/x" remains.
            if (holds && (!bestLetter || dir.size() > bestLength)) {
                bestLetter = static_cast<char>('A' + slot);
                bestLength = dir.size();
            }
        }
    }
    if (!bestLetter)
        return std::nullopt;
    std::string path{*bestLetter, ':', '\\'};
    std::string_view rest = hostPath.substr(bestLength);
    bool first = true;
    // Runs of slashes count as one and final ones add nothing, so the drive's own directory gives
    // just "D:\".
    while (!rest.empty()) {
        const std::size_t start = rest.find_first_not_of('/');
        if (start == std::string_view::npos)
            break;
        rest.remove_prefix(start);
        const std::size_t end = rest.find('/');
        const std::string_view name = rest.substr(0, end);
        if (name == "." || name == "..")
            return std::nullopt;
        if (!first)
            path += '\\';
        path += EscapeName(name);
        first = false;
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
    }
    return path;
}

} // namespace shell

} // namespace shelltree
