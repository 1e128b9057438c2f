// The one way the readers touch files: never opening anything but a regular file, never reading
// more than a cap, never blocking on a FIFO or a device.
#pragma once

#include "Limits.h"

#include <cstddef>
#include <optional>
#include <string>

namespace xdg {

// The whole content of a regular file (symbolic links followed). Nothing when it is missing,
// unreadable, not a regular file, or longer than maxBytes.
std::optional<std::string> ReadRegularFile(const std::string& path,
                                           std::size_t maxBytes = kMaxFileBytes);

// Whether something exists at the path (symbolic links followed; a dangling link does not).
bool PathExists(const std::string& path);

// Whether the path names a directory (symbolic links followed).
bool IsDirectory(const std::string& path);

} // namespace xdg
