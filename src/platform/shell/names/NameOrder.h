// The order of names in a folder: by the collation of the process's locale (NameCollation.h),
// then by bytes, so that only equal names tie.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace shelltree {

namespace shell {

// Negative, zero or positive.
int CompareNames(std::string_view a, std::string_view b);

// The case-folded character at text[at], stepping over it. A byte that is not part of valid UTF-8
// stands for itself, as 0x110000 + the byte, so that it sorts after every character.
char32_t NextFoldedCharacter(std::string_view text, std::size_t& at);
// The name with every character case-folded as names are compared; stray bytes stay as they are.
std::string FoldedName(std::string_view name);
// The most bytes of a name's collation key that its item carries: the whole key of a name of up to
// about 40 Latin letters, so that long names with a common start ("Screenshot from 2023-01-01
// 12-34-56.png") rarely need their whole keys, while a list of many levels stays small.
inline constexpr std::size_t ItemKeyBytes = 48;
// Appends the key that the item of the name carries.
void AppendItemKey(std::string& out, std::string_view name);
// Orders names by the keys their items carry; where keys cut short tie, by the names themselves.
int CompareKeyedNames(std::string_view keyA, std::string_view nameA, std::string_view keyB,
                      std::string_view nameB);

} // namespace shell

} // namespace shelltree
