// The names the namespace makes up itself (desktop items, special folders, menu categories, drive
// labels), in the user's language. The translations are built into the library.
#pragma once

#include <string>

namespace shelltree {

namespace shell {

// The text for the first of xdg::MessageLocales that has a translation of it, as UTF-8; the
// English text itself when none has, or when the C locale comes before one that has. english is a
// source text marked with QT_TRANSLATE_NOOP("shell", ...).
std::string Translated(const char* english);

} // namespace shell

} // namespace shelltree
