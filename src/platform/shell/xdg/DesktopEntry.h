// The [Desktop Entry] group of a ".desktop" file: what the menus and the settings panels show.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shelltree {

namespace xdg {

struct DesktopEntry {
    // "Application", "Link", "Directory"...; empty when missing.
    std::string type;
    // Name in the best match for the locale, else the untranslated one, escapes decoded; empty
    // when neither can be shown.
    std::string name;
    // An icon name from the theme, or an absolute path, chosen like the name; empty when missing.
    std::string icon;
    // The program whose presence decides whether the application is installed; empty for none.
    std::string tryExec;
    std::vector<std::string> categories;
    std::vector<std::string> onlyShowIn;
    std::vector<std::string> notShowIn;
    // The entry is deleted: it hides every entry of the same desktop-file ID below it.
    bool hidden = false;
    // The entry exists but is not shown in menus.
    bool noDisplay = false;

    // Not hidden and not NoDisplay, an application with a name, and allowed on one of the
    // desktops (XDG_CURRENT_DESKTOP's names) by OnlyShowIn and NotShowIn.
    bool IsShownIn(const std::vector<std::string>& desktops) const;
};

// Nothing without a [Desktop Entry] group. locale is as in LANG ("de_DE.UTF-8"); empty or "C"
// takes the unlocalised values.
std::optional<DesktopEntry> ParseDesktopEntry(std::string_view text, std::string_view locale);

} // namespace xdg

} // namespace shelltree
