/*
 * Derives attributes from a resolved typed path: the last entry decides between folder and file,
 * and a leading dot in its name adds the hidden flag.
 */
#include "shell/filesystem/FileAttributes.h"

#include "shell/filesystem/TypedPaths.h"
#include "winapi/FileApi.h"

namespace shelltree {

namespace shell {

DWORD FileAttributesOf(const char* windowsPath) {
    ResolvedPath resolved;
    if (FAILED(ResolveTypedPath(windowsPath, resolved)))
        return INVALID_FILE_ATTRIBUTES;
    if (resolved.entries.empty())
        return FILE_ATTRIBUTE_DIRECTORY; // the drive's root
    // The last entry is the item itself; those before it are the folders that lead there.
    const PathEntry& entry = resolved.entries.back();
    DWORD attributes = entry.isFolder ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
    if (entry.name.front() == '.')
        attributes |= FILE_ATTRIBUTE_HIDDEN;
    return attributes;
}

} // namespace shell

} // namespace shelltree
