// Common-control messages and the image lists they take.
#pragma once

#include "winapi/Window.h"

#include <string>

inline constexpr UINT TV_FIRST = 0x1100;
inline constexpr UINT TVM_SETIMAGELIST = TV_FIRST + 9;
static_assert(TVM_SETIMAGELIST == 0x1109);
inline constexpr WPARAM TVSIL_NORMAL = 0;
inline constexpr WPARAM TVSIL_STATE = 2;

// An image list holds icon names from the freedesktop icon naming specification; a peer turns
// them into pixmaps. The system image lists live in the shell.
struct _IMAGELIST;
using HIMAGELIST = _IMAGELIST*;

int ImageList_GetImageCount(HIMAGELIST himl);
// The icon name at the index, or the empty text for an index outside the list.
std::string ImageList_GetIconName(HIMAGELIST himl, int index);
// The edge of the list's square icons in pixels (16 for small, 32 for large).
int ImageList_GetIconSize(HIMAGELIST himl);
