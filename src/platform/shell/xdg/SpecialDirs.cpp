/*
 * Builds each folder by appending a fixed name to a base directory taken from the environment,
 * passing on nothing when that base is missing; only the fonts folder is looked up on disk.
 */
#include "shell/xdg/SpecialDirs.h"

#include "shell/host/FileRead.h"
#include "shell/host/Paths.h"
#include "shell/xdg/BaseDirs.h"

namespace shelltree {

namespace xdg {

namespace {

std::optional<std::string> Below(const std::optional<std::string>& dir, std::string_view name) {
    if (!dir)
        return std::nullopt;
    return host::JoinPath(*dir, name);
}

} // namespace

std::optional<std::string> UserApplicationsDir(const Environment& env) {
    return Below(DataHome(env), "applications");
}

std::optional<std::string> AutostartDir(const Environment& env) {
    return Below(ConfigHome(env), "autostart");
}

std::optional<std::string> NetworkShortcutsDir(const Environment& env) {
    return Below(RuntimeDir(env), "gvfs");
}

std::string FontsDir(const Environment& env) {
    // The directory test runs only when there is a path, so a missing data home and a missing
    // fonts folder both lead to the system folder.
    if (std::optional<std::string> own = Below(DataHome(env), "fonts");
        own && host::IsDirectory(*own))
        return *own;
    return "/usr/share/fonts";
}

} // namespace xdg

} // namespace shelltree
