// File questions asked of the installed namespace (winapi/Namespace.h) by path.
#pragma once

#include "ShellTree/Export.h"

#include "winapi/WinTypes.h"

namespace shelltree {

inline constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x1;
inline constexpr DWORD FILE_ATTRIBUTE_HIDDEN = 0x2;
inline constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
inline constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
inline constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFFu;

// The attributes of what the Windows-style path names on a mapped drive, following symbolic
// links; INVALID_FILE_ATTRIBUTES when it names nothing.
SHELLTREE_EXPORT DWORD GetFileAttributesA(LPCSTR lpFileName);
// The host path of what the Windows-style path names on a mapped drive, resolved as
// GetFileAttributesA resolves it ("C:\home\ann" is "/home/ann" while C: is "/"). When the path
// and its NUL fit into the buffer of cchBuffer characters, copies them and answers the path's
// length; else copies nothing and answers the size the buffer needs, NUL included (so 0 and a
// null buffer ask for the size). 0 when the path names nothing or is null.
SHELLTREE_EXPORT DWORD GetHostPathNameA(LPCSTR lpszPath, LPSTR lpszHostPath, DWORD cchBuffer);

} // namespace shelltree
