// The checks that make a path or a name fit to hand to the namespace.
#pragma once

#include <string_view>

namespace shelltree {

namespace xdg {

// Absolute, free of NUL bytes, and no longer than kMaxPathBytes.
bool IsValidPath(std::string_view path);

// Non-empty, free of NUL bytes and line ends, and no longer than kMaxNameBytes.
bool IsValidName(std::string_view name);

} // namespace xdg

} // namespace shelltree
