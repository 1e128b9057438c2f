/*
 * Parses the text of a desktop file into an entry and decides whether that entry belongs in a
 * menu. The two steps are separate: parsing also returns hidden or unsuitable entries, and the
 * caller filters them with IsShownIn once it knows the current desktops. Missing keys leave empty
 * strings, empty lists or false.
 */
#include "shell/xdg/DesktopEntry.h"

#include "shell/xdg/KeyFile.h"
#include "shell/xdg/NameChecks.h"

#include <algorithm>

namespace shelltree {

namespace xdg {

namespace {

// False as soon as either list is empty, which IsShownIn relies on for an empty NotShowIn or an
// unknown desktop.
bool SharesAny(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    return std::any_of(a.begin(), a.end(), [&](const std::string& item) {
        return std::find(b.begin(), b.end(), item) != b.end();
    });
}

std::vector<std::string> ListOf(const KeyFileGroup& group, std::string_view key) {
    const std::optional<std::string_view> raw = group.Raw(key);
    return raw ? DecodeList(*raw) : std::vector<std::string>();
}

// The decoded value for the locale; a translation that cannot be shown gives way to the
// untranslated value, so that an empty "Name[de]=" does not hide the entry.
std::string ShownStringOf(const KeyFileGroup& group, std::string_view key,
                          std::string_view locale) {
    for (std::optional<std::string_view> raw : {group.LocalizedRaw(key, locale), group.Raw(key)})
        if (raw)
            if (std::string decoded = DecodeString(*raw); IsValidName(decoded))
                return decoded;
    return {};
}

// A missing key and a value that DecodeBool cannot read both count as false.
bool BoolOf(const KeyFileGroup& group, std::string_view key) {
    const std::optional<std::string_view> raw = group.Raw(key);
    return raw && DecodeBool(*raw).value_or(false);
}

} // namespace

bool DesktopEntry::IsShownIn(const std::vector<std::string>& desktops) const {
    if (hidden || noDisplay || type != "Application" || name.empty())
        return false;
    // An empty OnlyShowIn allows every desktop, hence the separate test. With OnlyShowIn=GNOME,
    // the desktops {ubuntu, GNOME} pass and an empty list does not. NotShowIn is checked
    // afterwards and can still exclude an entry that OnlyShowIn allowed.
    if (!onlyShowIn.empty() && !SharesAny(onlyShowIn, desktops))
        return false;
    return !SharesAny(notShowIn, desktops);
}

std::optional<DesktopEntry> ParseDesktopEntry(std::string_view text, std::string_view locale) {
    // Must stay alive while group is used, since group points into it.
    const std::vector<KeyFileGroup> groups = ParseKeyFile(text);
    const KeyFileGroup* group = FindGroup(groups, "Desktop Entry");
    if (group == nullptr)
        return std::nullopt;
    DesktopEntry entry;
    if (std::optional<std::string_view> type = group->Raw("Type"))
        entry.type = DecodeString(*type);
    entry.name = ShownStringOf(*group, "Name", locale);
    entry.icon = ShownStringOf(*group, "Icon", locale);
    if (std::optional<std::string_view> tryExec = group->Raw("TryExec"))
        entry.tryExec = DecodeString(*tryExec);
    entry.categories = ListOf(*group, "Categories");
    entry.onlyShowIn = ListOf(*group, "OnlyShowIn");
    entry.notShowIn = ListOf(*group, "NotShowIn");
    entry.hidden = BoolOf(*group, "Hidden");
    entry.noDisplay = BoolOf(*group, "NoDisplay");
    return entry;
}

} // namespace xdg

} // namespace shelltree
