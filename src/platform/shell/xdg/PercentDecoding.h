// The percent-encoding of URIs and of the trash's info files.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace shelltree {

namespace xdg {

// "%2F" and the like decoded. Nothing for a "%" not followed by two hex digits.
std::optional<std::string> PercentDecode(std::string_view text);

} // namespace xdg

} // namespace shelltree
