/*
 * Translates a Windows-style path to a host path and asks stat about it, so a symbolic link
 * reports its target's kind; failure of either step gives INVALID_FILE_ATTRIBUTES.
 */
#include "shell/FileAttributes.h"

#include "shell/DriveMap.h"
#include "winapi/FileApi.h"

#include <sys/stat.h>

namespace shell {

DWORD FileAttributesOf(const char* windowsPath) {
    const std::optional<std::string> host = HostPathFromWindowsPath(windowsPath);
    struct stat st {};
    if (!host || ::stat(host->c_str(), &st) != 0)
        return INVALID_FILE_ATTRIBUTES;
    DWORD attributes = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
    const std::size_t slash = host->find_last_of('/');
    // For "/a/.b" the last slash is at 2 and the dot at 3, so the entry is hidden.
    if (host->compare(slash == std::string::npos ? 0 : slash + 1, 1, ".") == 0)
        attributes |= FILE_ATTRIBUTE_HIDDEN;
    return attributes;
}

} // namespace shell
