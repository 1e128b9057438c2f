// Paths taken apart, put together and spelt one way, by their text alone.
#pragma once

#include <string>
#include <string_view>

namespace shelltree {

namespace host {

// The last component of a path, trailing slashes ignored; "/" for the root.
std::string BaseName(std::string_view path);

// The path with "." and ".." taken as written and repeated and trailing slashes dropped, as
// Windows paths and item lists spell a directory: "/a/./b/../c//" is "/a/c".
std::string NormalPath(std::string_view path);

// The directory that holds what a path spelt as NormalPath spells it names: the path without its
// last component; "/" for the root and what lies right below it.
std::string ParentPath(std::string_view path);

// "dir" + "/" + "name", with no doubled slash when dir already ends in one.
std::string JoinPath(std::string_view dir, std::string_view name);

} // namespace host

} // namespace shelltree
