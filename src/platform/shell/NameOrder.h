// The order of names in a folder: case-insensitive, digit runs by numeric value ("item 9" before
// "item 10"), and the bytes last, so that only equal names tie.
#pragma once

#include <string_view>

namespace shell {

// Negative, zero or positive.
int CompareNames(std::string_view a, std::string_view b);

} // namespace shell
