/*
 * Resolves the folder of each well-known kind by trying the environment variable, then the
 * settings file, then a built-in default. Values from both sources go through ResolveValue, which
 * tells an unusable value from one that turns the folder off. That difference steers the search:
 * an unusable value lets the next source speak, while a folder turned off ends the search with
 * nothing.
 */
#include "shell/xdg/UserDirs.h"

#include "shell/host/FileRead.h"
#include "shell/host/Lines.h"
#include "shell/host/Paths.h"
#include "shell/xdg/BaseDirs.h"
#include "shell/xdg/NameChecks.h"
#include "shell/xdg/ParsedFile.h"

#include <algorithm>
#include <array>

namespace shelltree {

namespace xdg {

namespace {

struct KindName {
    UserDirKind kind;
    std::string_view variable;
    std::string_view icon;
};

// Each enumerator of UserDirKind needs its entry here, because NamesOfKind dereferences what it
// finds without checking for the end.
constexpr std::array<KindName, 8> kKindNames{{
    {UserDirKind::Desktop, "XDG_DESKTOP_DIR", "user-desktop"},
    {UserDirKind::Download, "XDG_DOWNLOAD_DIR", "folder-download"},
    {UserDirKind::Templates, "XDG_TEMPLATES_DIR", "folder-templates"},
    {UserDirKind::PublicShare, "XDG_PUBLICSHARE_DIR", "folder-publicshare"},
    {UserDirKind::Documents, "XDG_DOCUMENTS_DIR", "folder-documents"},
    {UserDirKind::Music, "XDG_MUSIC_DIR", "folder-music"},
    {UserDirKind::Pictures, "XDG_PICTURES_DIR", "folder-pictures"},
    {UserDirKind::Videos, "XDG_VIDEOS_DIR", "folder-videos"},
}};

std::optional<UserDirKind> KindOfVariable(std::string_view variable) {
    for (const KindName& entry : kKindNames)
        if (entry.variable == variable)
            return entry.kind;
    return std::nullopt;
}

const KindName& NamesOfKind(UserDirKind kind) {
    return *std::find_if(kKindNames.begin(), kKindNames.end(),
                         [&](const KindName& entry) { return entry.kind == kind; });
}

// A double-quoted shell word, or a bare word, as the shell reads them: inside the quotes a
// backslash escapes only '"', '\\', '$' and '`'; a bare word ends at a blank, so a '#' inside it
// is part of the name. Nothing for an unterminated quote or anything after the word but blanks
// and a comment.
std::optional<std::string> UnquoteValue(std::string_view raw) {
    std::string value;
    std::size_t i = 0;
    if (!raw.empty() && raw.front() == '"') {
        for (i = 1;; ++i) {
            // Running out of text before the closing quote makes the whole value unusable.
            if (i >= raw.size())
                return std::nullopt;
            if (raw[i] == '"')
                break;
            // Skips the backslash only before one of the four characters, so "a\$b" gives a$b
            // while "a\b" keeps its backslash.
            if (raw[i] == '\\' && i + 1 < raw.size() &&
                std::string_view("\"\\$`").find(raw[i + 1]) != std::string_view::npos)
                ++i;
            value += raw[i];
        }
        // Steps over the closing quote, so that the rest begins after the word.
        ++i;
    } else {
        while (i < raw.size() && raw[i] != ' ' && raw[i] != '\t')
            value += raw[i++];
    }
    const std::string_view rest = host::TrimBlanks(raw.substr(i));
    if (!rest.empty() && rest.front() != '#')
        return std::nullopt;
    return value;
}

// What a value of a setting says.
struct SettingValue {
    // Invalid and TurnedOff must stay apart: folder() gives nothing for both, so callers test for
    // Invalid before they call it.
    enum Outcome { Invalid, TurnedOff, Dir } outcome;
    std::string path = {}; // for Dir

    // The setting's folder as UserDirSetting holds it: nothing when turned off.
    std::optional<std::string> folder() && {
        // Moves the path out, which is why folder() can be called on an rvalue only.
        return outcome == Dir ? std::optional<std::string>(std::move(path)) : std::nullopt;
    }
};

// "$HOME", "$HOME/x" or "/x". A result equal to home turns the folder off (nothing inside).
SettingValue ResolveValue(std::string_view value, std::string_view home) {
    std::string path;
    constexpr std::string_view homeVariable = "$HOME";
    // The variable must end the value or be followed by a slash. "$HOMEx/a" is therefore taken as
    // written, and fails for not being absolute.
    if (value.substr(0, homeVariable.size()) == homeVariable &&
        (value.size() == homeVariable.size() || value[homeVariable.size()] == '/')) {
        if (!IsValidPath(home))
            return {SettingValue::Invalid};
        std::string_view base = home;
        // Without its trailing slashes, a home of "/" becomes empty, so "$HOME/x" gives "/x" and
        // not "//x". A bare "$HOME" is then empty too, and the slash is put back below.
        while (!base.empty() && base.back() == '/')
            base.remove_suffix(1);
        path.assign(base).append(value.substr(homeVariable.size()));
        if (path.empty())
            path.push_back('/');
    } else {
        path = value;
    }
    if (!IsValidPath(path))
        return {SettingValue::Invalid};
    path = host::NormalPath(path);
    // Both sides are normalized before they are compared, so "$HOME/" and "$HOME/a/.." also count
    // as home and turn the folder off.
    if (path == host::NormalPath(home))
        return {SettingValue::TurnedOff};
    return {SettingValue::Dir, std::move(path)};
}

std::optional<std::string> DefaultDir(UserDirKind kind, const std::string& home) {
    switch (kind) {
    case UserDirKind::Documents:
        // Home itself is a real answer here, unlike a setting that names home, because defaults do
        // not pass through ResolveValue.
        return home;
    case UserDirKind::Desktop:
        return host::JoinPath(home, "Desktop");
    case UserDirKind::Templates:
        return host::JoinPath(home, "Templates");
    default:
        return std::nullopt;
    }
}

} // namespace

std::vector<UserDirSetting> ParseUserDirs(std::string_view text, std::string_view home) {
    std::vector<UserDirSetting> settings;
    for (std::string_view line : host::SplitLines(text)) {
        line = host::TrimBlanks(line);
        const std::size_t equals = line.find('=');
        if (line.empty() || line.front() == '#' || equals == std::string_view::npos)
            continue;
        const std::optional<UserDirKind> kind = KindOfVariable(line.substr(0, equals));
        if (!kind)
            continue;
        const std::optional<std::string> value = UnquoteValue(line.substr(equals + 1));
        if (!value)
            continue;
        SettingValue resolved = ResolveValue(*value, home);
        // A later line that is unusable is skipped before the lookup, so it leaves an earlier good
        // setting of the same kind in force.
        if (resolved.outcome == SettingValue::Invalid)
            continue;
        auto same = [&](const UserDirSetting& s) { return s.kind == *kind; };
        // Replacing in place keeps the position of the kind's first line. A folder turned off is
        // stored as an entry without a path, which keeps it distinct from a kind the text never
        // sets.
        if (auto it = std::find_if(settings.begin(), settings.end(), same); it != settings.end())
            it->path = std::move(resolved).folder();
        else
            settings.push_back({*kind, std::move(resolved).folder()});
    }
    return settings;
}

std::optional<std::string> UserDir(UserDirKind kind, const Environment& env) {
    const std::optional<std::string> home = Home(env);
    // Without a home, this empty text makes "$HOME" values invalid, while absolute paths still
    // resolve.
    const std::string homeText = home.value_or("");
    if (std::optional<std::string> value = env.Get(NamesOfKind(kind).variable)) {
        // Any valid value returns at once, even one that turns the folder off; only an invalid one
        // goes on to the file.
        if (SettingValue resolved = ResolveValue(*value, homeText);
            resolved.outcome != SettingValue::Invalid)
            return std::move(resolved).folder();
    }
    if (std::optional<std::string> file = UserDirsFile(env)) {
        static ParsedFiles<std::vector<UserDirSetting>> settingsFiles(host::kMaxFileBytes,
                                                                      host::kMaxFileBytes);
        // The parsed settings depend on home as well as on the file, so homeText is passed along
        // with the path. A matching entry without a path returns nothing here instead of reaching
        // the default.
        for (UserDirSetting& setting :
             settingsFiles.Read(*file, homeText, [&](std::string_view text) {
                 return ParseUserDirs(text, homeText);
             }))
            if (setting.kind == kind)
                return std::move(setting.path);
    }
    // Home is required only this late, because the variable or the file may have named an absolute
    // folder without it.
    if (!home)
        return std::nullopt;
    return DefaultDir(kind, *home);
}

std::string_view UserDirIcon(UserDirKind kind) {
    return NamesOfKind(kind).icon;
}

std::optional<std::string> UserDirsFile(const Environment& env) {
    const std::optional<std::string> config = ConfigHome(env);
    return config ? std::optional<std::string>(host::JoinPath(*config, "user-dirs.dirs"))
                  : std::nullopt;
}

} // namespace xdg

} // namespace shelltree
