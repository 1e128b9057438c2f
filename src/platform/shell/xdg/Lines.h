// The lines and fields of the readers' texts.
#pragma once

#include <string_view>
#include <vector>

namespace xdg {

// The lines of the text, without their "\n" or "\r\n"; a last line without an end counts too.
std::vector<std::string_view> SplitLines(std::string_view text);

// The non-empty fields between separators: the directories of a ":" list, the components of a path.
std::vector<std::string_view> SplitNonEmpty(std::string_view text, char separator);

// Without leading and trailing blanks (spaces and tabs).
std::string_view TrimBlanks(std::string_view text);

} // namespace xdg
