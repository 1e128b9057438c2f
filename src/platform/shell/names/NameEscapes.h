// Host names that hold "\" or ":" would split a Windows-style path; in path text these two
// characters are written as U+F05C and U+F03A.
#pragma once

#include <string>
#include <string_view>

namespace shell {

std::string EscapeName(std::string_view hostName);
std::string UnescapeName(std::string_view pathComponent);

} // namespace shell
