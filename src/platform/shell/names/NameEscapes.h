// Host names that hold "\" or ":" would split a Windows-style path; in path text these two
// characters are written as U+F05C and U+F03A. A name that really holds one of those two
// private-use characters, or U+F000, writes it after U+F000, so that every name has a spelling of
// its own; a name that holds none of the three is spelt as it was before that rule.
#pragma once

#include <string>
#include <string_view>

namespace shelltree {

namespace shell {

std::string EscapeName(std::string_view hostName);
// The name a path component spells. U+F000 before anything but the three characters it marks
// stands for itself.
std::string UnescapeName(std::string_view pathComponent);

} // namespace shell

} // namespace shelltree
