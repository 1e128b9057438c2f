// The order of names in a folder: case-insensitive, digit runs by numeric value ("item 9" before
// "item 10"), and the bytes last, so that only equal names tie.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace shell {

// Negative, zero or positive.
int CompareNames(std::string_view a, std::string_view b);

// The case-folded character at text[at], stepping over it. A byte that is not part of valid UTF-8
// stands for itself, as 0x110000 + the byte, so that it sorts after every character.
char32_t NextFoldedCharacter(std::string_view text, std::size_t& at);
// The name with every character case-folded as names are compared; stray bytes stay as they are.
std::string FoldedName(std::string_view name);

} // namespace shell
