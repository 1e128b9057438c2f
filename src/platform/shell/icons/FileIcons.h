// Icons of files, from their names alone (the contents are never read).
#pragma once

#include <string>
#include <string_view>

namespace shelltree {

namespace shell {

struct IconName {
    std::string name;     // a freedesktop icon name
    std::string fallback; // a more generic one, for themes that lack the first
};

// The icon of the MIME type that the name gives. Answers are cached per extension (one answer for
// every name without one), except for names that a MIME type knows by more than their extension.
IconName FileIconOf(std::string_view fileName);
// The index of that icon in the system image lists, looked up once per cached answer.
int FileIconIndex(std::string_view fileName);

} // namespace shell

} // namespace shelltree
