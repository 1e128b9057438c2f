#include "shell/virtual/ApplicationEntries.h"

#include "shell/xdg/Environment.h"

#include <array>

namespace shell {

namespace {

struct CategoryLook {
    std::string_view category;
    std::string_view name;
    std::string_view icon;
};

constexpr std::array<CategoryLook, 11> categoryLooks{{
    {"AudioVideo", "Sound & Video", "applications-multimedia"},
    {"Development", "Programming", "applications-development"},
    {"Education", "Education", "applications-science"},
    {"Game", "Games", "applications-games"},
    {"Graphics", "Graphics", "applications-graphics"},
    {"Network", "Internet", "applications-internet"},
    {"Office", "Office", "applications-office"},
    {"Science", "Science", "applications-science"},
    {"Settings", "Settings", "preferences-desktop"},
    {"System", "System Tools", "applications-system"},
    {"Utility", "Accessories", "applications-utilities"},
}};

bool isThemeIconName(std::string_view icon) {
    return !icon.empty() && icon.find('/') == std::string_view::npos;
}

} // namespace

std::vector<xdg::Application> InstalledApplications() {
    return xdg::ScanApplications(xdg::ProcessEnvironment());
}

std::string ApplicationSourceKey() {
    const xdg::Environment& env = xdg::ProcessEnvironment();
    std::string key;
    for (const std::string& dir : xdg::ApplicationDirs(env))
        key += dir + '\n';
    for (std::string_view variable : {"XDG_CURRENT_DESKTOP", "LC_ALL", "LC_MESSAGES", "LANG"})
        key += env.Get(variable).value_or("") + '\n';
    return key;
}

VirtualEntry ApplicationEntry(const xdg::Application& application, std::string_view fallbackIcon) {
    const std::string& icon = application.entry.icon;
    const std::string fallback(fallbackIcon);
    return {.key = application.id,
            .name = application.entry.name,
            .icon = {isThemeIconName(icon) ? icon : fallback, fallback}};
}

VirtualEntry CategoryEntry(const std::string& category) {
    VirtualEntry entry{.key = category,
                       .name = category,
                       .icon = {"applications-other", "applications-other"},
                       .isFolder = true};
    for (const CategoryLook& look : categoryLooks)
        if (look.category == category) {
            entry.name = look.name;
            entry.icon.name = look.icon;
        }
    return entry;
}

} // namespace shell
