// Caps that keep every reader bounded whatever the files hold.
#pragma once

#include <cstddef>

namespace shelltree {

namespace host {

// Largest file any reader takes in; a larger file is refused rather than read in part.
inline constexpr std::size_t kMaxFileBytes = 4u << 20;
// Longest host path an item may carry (PATH_MAX on Linux).
inline constexpr std::size_t kMaxPathBytes = 4096;
// Longest display name or label an item may carry.
inline constexpr std::size_t kMaxNameBytes = 1024;
// Most items one reader hands back from one file or one directory.
inline constexpr std::size_t kMaxItems = 100000;
// Deepest nesting of elements an XML reader follows; real files nest a handful deep.
inline constexpr int kMaxXmlDepth = 64;

} // namespace host

} // namespace shelltree
