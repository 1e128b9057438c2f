/*
 * Makes the entries of the virtual folders that show installed applications and their categories.
 * InstalledApplications scans the process environment's application directories, and
 * ApplicationSourceKey names the settings the entries depend on. ApplicationEntry and
 * CategoryEntry turn an application or a category into a VirtualEntry, each with an icon name and
 * a fallback to use in its place.
 */
#include "shell/virtual/ApplicationEntries.h"

#include "shell/folder/Translations.h"
#include "shell/xdg/Environment.h"
#include "shell/xdg/MenuDirectories.h"

#include <QtGlobal>
#include <array>

namespace shelltree {

namespace shell {

namespace {

struct CategoryLook {
    std::string_view category;
    const char* name; // the English source of its Translated name
    std::string_view icon;
};

// Matched by exact category name. The names are only marked for translation here, as the table is
// constant; CategoryEntry translates them when it makes an entry.
constexpr std::array<CategoryLook, 11> categoryLooks{{
    {"AudioVideo", QT_TRANSLATE_NOOP("shell", "Sound & Video"), "applications-multimedia"},
    {"Development", QT_TRANSLATE_NOOP("shell", "Programming"), "applications-development"},
    {"Education", QT_TRANSLATE_NOOP("shell", "Education"), "applications-science"},
    {"Game", QT_TRANSLATE_NOOP("shell", "Games"), "applications-games"},
    {"Graphics", QT_TRANSLATE_NOOP("shell", "Graphics"), "applications-graphics"},
    {"Network", QT_TRANSLATE_NOOP("shell", "Internet"), "applications-internet"},
    {"Office", QT_TRANSLATE_NOOP("shell", "Office"), "applications-office"},
    {"Science", QT_TRANSLATE_NOOP("shell", "Science"), "applications-science"},
    {"Settings", QT_TRANSLATE_NOOP("shell", "Settings"), "preferences-desktop"},
    {"System", QT_TRANSLATE_NOOP("shell", "System Tools"), "applications-system"},
    {"Utility", QT_TRANSLATE_NOOP("shell", "Accessories"), "applications-utilities"},
}};

// An icon with a slash is a path, not a name to look up in an icon theme; an empty one names
// nothing.
bool isThemeIconName(std::string_view icon) {
    return !icon.empty() && icon.find('/') == std::string_view::npos;
}

} // namespace

std::vector<xdg::Application> InstalledApplications() {
    return xdg::ScanApplications(xdg::ProcessEnvironment());
}

// One line for each directory and each variable, so neighbouring values cannot run together. An
// unset variable gives an empty line, the same as one set to nothing.
std::string ApplicationSourceKey() {
    const xdg::Environment& env = xdg::ProcessEnvironment();
    std::string key;
    for (const std::string& dir : xdg::ApplicationDirs(env))
        key += dir + '\n';
    for (std::string_view variable : {"XDG_CURRENT_DESKTOP", QT_TRANSLATE_NOOP("shell", "LANGUAGE"),
                                      "LC_ALL", "LC_MESSAGES", "LANG"})
        key += env.Get(variable).value_or("") + '\n';
    return key;
}

// An icon "editor" is kept with the fallback behind it; "/opt/editor/icon.png" or none gives the
// fallback in both places.
VirtualEntry ApplicationEntry(const xdg::Application& application, std::string_view fallbackIcon) {
    const std::string& icon = application.entry.icon;
    const std::string fallback(fallbackIcon);
    return {.key = application.id,
            .name = application.entry.name,
            .icon = {isThemeIconName(icon) ? icon : fallback, fallback}};
}

// Fills the entry in three steps, later ones winning: the bare category with a general icon, the
// table, then the desktop's own. "Game" becomes "Games" by the table; a category in neither keeps
// its raw name and applications-other.
VirtualEntry CategoryEntry(const std::string& category) {
    VirtualEntry entry{.key = category,
                       .name = category,
                       .icon = {"applications-other", "applications-other"},
                       .isFolder = true};
    for (const CategoryLook& look : categoryLooks)
        if (look.category == category) {
            entry.name = Translated(look.name);
            entry.icon.name = look.icon;
        }
    // The desktop's own name and icon for the folder win over ours.
    if (std::optional<xdg::MenuDirectory> own =
            xdg::FindMenuDirectory(category, xdg::ProcessEnvironment())) {
        entry.name = std::move(own->name);
        // The name is taken in any case, but an icon that is empty or a path leaves the one chosen
        // before.
        if (isThemeIconName(own->icon))
            entry.icon.name = std::move(own->icon);
    }
    return entry;
}

} // namespace shell

} // namespace shelltree
