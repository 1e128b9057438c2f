/*
 * Turns environment variables into base directories. The lookups of a single directory share one
 * check, which accepts only a valid path and normalises it; two of them fall back to a folder
 * below the home directory, itself found through the same check. The list of data directories is
 * split and checked entry by entry instead.
 */
#include "shell/xdg/BaseDirs.h"

#include "shell/host/Lines.h"
#include "shell/host/Paths.h"
#include "shell/xdg/NameChecks.h"

namespace shelltree {

namespace xdg {

namespace {

std::optional<std::string> AbsoluteVariable(const Environment& env, std::string_view name) {
    std::optional<std::string> value = env.Get(name);
    if (!value || !IsValidPath(*value))
        return std::nullopt;
    return host::NormalPath(*value);
}

// A set but unusable value falls through like an unset one: with XDG_DATA_HOME=data and
// HOME=/home/ann, DataHome gives /home/ann/.local/share. Without a usable HOME either, the result
// is nothing.
std::optional<std::string> VariableOrUnderHome(const Environment& env, std::string_view name,
                                               std::string_view belowHome) {
    if (std::optional<std::string> value = AbsoluteVariable(env, name))
        return value;
    if (std::optional<std::string> home = Home(env))
        return host::JoinPath(*home, belowHome);
    return std::nullopt;
}

} // namespace

std::optional<std::string> Home(const Environment& env) {
    return AbsoluteVariable(env, "HOME");
}

std::optional<std::string> DataHome(const Environment& env) {
    return VariableOrUnderHome(env, "XDG_DATA_HOME", ".local/share");
}

std::optional<std::string> ConfigHome(const Environment& env) {
    return VariableOrUnderHome(env, "XDG_CONFIG_HOME", ".config");
}

std::vector<std::string> DataDirs(const Environment& env) {
    std::vector<std::string> dirs;
    const std::string value = env.Get("XDG_DATA_DIRS").value_or("");
    for (std::string_view entry : host::SplitNonEmpty(value, ':'))
        if (IsValidPath(entry))
            dirs.emplace_back(entry);
    // The defaults replace an empty result and are never added to a list: ":/opt/share:rel" yields
    // just /opt/share.
    if (dirs.empty())
        dirs = {"/usr/local/share", "/usr/share"};
    return dirs;
}

std::optional<std::string> RuntimeDir(const Environment& env) {
    return AbsoluteVariable(env, "XDG_RUNTIME_DIR");
}

} // namespace xdg

} // namespace shelltree
