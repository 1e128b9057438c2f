// The local paths that "file:" URIs name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace shelltree {

namespace xdg {

// The host path of a local "file:" URI ("file:///p", "file://localhost/p"), percent-decoded.
// Nothing for other schemes, other hosts, fragments, or a path that fails IsValidPath.
std::optional<std::string> FilePathFromUri(std::string_view uri);

} // namespace xdg

} // namespace shelltree
