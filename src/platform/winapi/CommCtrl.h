// Common-control messages and the image lists they take.
#pragma once

#include "ShellTree/SuspendMacros.h"

#include "ShellTree/Export.h"
#include "ShellTree/winapi/Window.h"

#include <string>

namespace shelltree {

inline constexpr UINT TV_FIRST = 0x1100;
inline constexpr UINT TVM_SETIMAGELIST = TV_FIRST + 9;
static_assert(TVM_SETIMAGELIST == 0x1109);
inline constexpr WPARAM TVSIL_NORMAL = 0;
inline constexpr WPARAM TVSIL_STATE = 2;

// An image list holds icon names as freedesktop.org's icon themes name them, each with a more
// generic name for themes that lack the first; a peer turns them into pixmaps of the list's size.
// A name keeps its index for the life of the list. Every call takes any handle: one that is null,
// destroyed or never made names no list, and is answered as an empty list of size 0.
struct _IMAGELIST;
using HIMAGELIST = _IMAGELIST*;

// A new empty list of square icons iconSize pixels wide, owned by the caller until
// ImageList_Destroy; null for a size that is not positive.
SHELLTREE_EXPORT HIMAGELIST ImageList_Create(int iconSize);
SHELLTREE_EXPORT BOOL ImageList_Destroy(HIMAGELIST himl);
// The index of the icon name in the list, added at the end when the list does not hold it yet
// (the fallback name is kept from the first add); -1 for no list.
SHELLTREE_EXPORT int ImageList_AddIconName(HIMAGELIST himl, const std::string& name,
                                           const std::string& fallback);
SHELLTREE_EXPORT int ImageList_GetImageCount(HIMAGELIST himl);
// The icon name at the index, or the empty text for an index outside the list.
SHELLTREE_EXPORT std::string ImageList_GetIconName(HIMAGELIST himl, int index);
// The more generic name kept beside the one at the index, or the empty text for an index outside
// the list.
SHELLTREE_EXPORT std::string ImageList_GetIconFallbackName(HIMAGELIST himl, int index);
// The edge of the list's square icons in pixels (16 for small, 32 for large).
SHELLTREE_EXPORT int ImageList_GetIconSize(HIMAGELIST himl);

} // namespace shelltree

#include "ShellTree/RestoreMacros.h"
