/*
 * Works out which languages to show messages in from the environment's locale variables, and
 * reduces a locale to its language and region.
 */
#include "shell/xdg/Locale.h"

#include "shell/host/Lines.h"

namespace shelltree {

namespace xdg {

std::vector<std::string> MessageLocales(const Environment& env) {
    std::vector<std::string> locales;
    const std::string language = env.Get("LANGUAGE").value_or("");
    for (std::string_view entry : host::SplitNonEmpty(language, ':'))
        locales.emplace_back(entry);
    // Only one of these counts, and an empty one is passed over: with LC_ALL="" and LANG="de_DE",
    // "de_DE" is added.
    for (std::string_view variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (std::optional<std::string> value = env.Get(variable); value && !value->empty()) {
            locales.push_back(std::move(*value));
            break;
        }
    return locales;
}

std::string MessagesLocale(const Environment& env) {
    std::vector<std::string> locales = MessageLocales(env);
    return locales.empty() ? std::string() : std::move(locales.front());
}

std::string LanguageOfLocale(std::string_view locale) {
    // Cuts at whichever mark comes first, so "sr_RS@latin" becomes "sr_RS".
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (locale == "C" || locale == "POSIX")
        return {};
    return std::string(locale);
}

} // namespace xdg

} // namespace shelltree
