// The user's language for messages, as the environment gives it.
#pragma once

#include "shell/xdg/Environment.h"

#include <string>
#include <vector>

namespace shelltree {

namespace xdg {

// The locales to show text in, most wanted first: the ":"-separated entries of LANGUAGE, then
// the first of LC_ALL, LC_MESSAGES and LANG that is set and not empty. Values are as written
// ("de_DE.UTF-8@euro"); empty entries are dropped.
std::vector<std::string> MessageLocales(const Environment& env);

// The first of MessageLocales; empty when none is set.
std::string MessagesLocale(const Environment& env);

// The part of a locale that names a language and region: "de_DE.UTF-8@euro" is "de_DE". Empty
// for the C and POSIX locales, which stand for untranslated text.
std::string LanguageOfLocale(std::string_view locale);

} // namespace xdg

} // namespace shelltree
