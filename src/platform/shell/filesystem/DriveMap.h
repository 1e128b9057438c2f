// Drive letters stand for host directories. By default C: is "/"; the setting SHELLTREE_DRIVES
// (read once, e.g. "C=/srv/root;D=/mnt/data") replaces the default map, and tests map letters
// through the functions below.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace shelltree {

namespace shell {

// Letters are case-insensitive. Mapping a letter again replaces its directory; a directory that is
// not absolute maps nothing.
void MapDrive(char letter, std::string hostDir);
void UnmapDrive(char letter);
// Back to the map of the setting (or the default).
void ResetDriveMap();
// The host directory of a mapped letter.
std::optional<std::string> DriveHostDir(char letter);
// The mapped letters, in alphabetical order, upper case.
std::string MappedDrives();

// "/home/ann" -> "C:\home\ann" through the mapped drive whose directory is the longest that holds
// the path ("\" and ":" inside names escaped). Nothing for a path under no mapped drive.
std::optional<std::string> WindowsPathFromHostPath(std::string_view hostPath);

} // namespace shell

} // namespace shelltree
