/*
 * Reads group and key text line by line into groups of raw entries, then looks entries up and
 * decodes their values on request. Lookups return views into the entries' own strings, so the
 * groups must outlive what Raw and LocalizedRaw give. Decoding starts from the raw value each
 * time: a list passed through DecodeString first would split wrongly, as "a\\;b" is two items raw
 * but becomes the single item "a;b" afterwards.
 */
#include "shell/xdg/KeyFile.h"

#include "shell/host/Lines.h"

namespace shelltree {

namespace xdg {

namespace {

bool IsKeyChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
}

bool IsLocaleChar(char c) {
    return IsKeyChar(c) || c == '_' || c == '.' || c == '@';
}

// The cast matters where char is signed: bytes from 0x80 up, as in UTF-8 names, would otherwise be
// negative and fail the test against 0x20.
bool IsGroupNameChar(char c) {
    return static_cast<unsigned char>(c) >= 0x20 && c != 0x7f && c != '[' && c != ']';
}

template <typename Predicate> bool AllOf(std::string_view text, Predicate predicate) {
    for (char c : text)
        if (!predicate(c))
            return false;
    return true;
}

// "Key" or "Key[locale]" split in two; nothing when malformed.
std::optional<KeyFileEntry> ParseKey(std::string_view key) {
    KeyFileEntry entry;
    if (const std::size_t open = key.find('['); open != std::string_view::npos) {
        if (key.back() != ']')
            return std::nullopt;
        // For "Name[de]", open is 4 and the size 8, so this takes 2 characters from position 5.
        // The "]" just checked lies after the "[", so the subtraction cannot wrap; "Name[]" gives
        // an empty locale and is refused below.
        const std::string_view locale = key.substr(open + 1, key.size() - open - 2);
        if (locale.empty() || !AllOf(locale, IsLocaleChar))
            return std::nullopt;
        entry.locale = locale;
        key = key.substr(0, open);
    }
    if (key.empty() || !AllOf(key, IsKeyChar))
        return std::nullopt;
    entry.key = key;
    return entry;
}

struct LocaleParts {
    std::string_view lang, country, modifier;
};

// Cuts from the right: "de_DE.UTF-8@euro" loses "euro", then ".UTF-8", then "DE", leaving "de".
// Missing parts stay empty, and all parts are views into the argument.
LocaleParts SplitLocale(std::string_view locale) {
    LocaleParts parts;
    if (const std::size_t at = locale.find('@'); at != std::string_view::npos) {
        parts.modifier = locale.substr(at + 1);
        locale = locale.substr(0, at);
    }
    locale = locale.substr(0, locale.find('.'));
    if (const std::size_t underscore = locale.find('_'); underscore != std::string_view::npos) {
        parts.country = locale.substr(underscore + 1);
        locale = locale.substr(0, underscore);
    }
    parts.lang = locale;
    return parts;
}

// The locales to try for a key, best first.
std::vector<std::string> LocaleCandidates(std::string_view locale) {
    const LocaleParts parts = SplitLocale(locale);
    std::vector<std::string> candidates;
    // No candidates means that LocalizedRaw goes straight to the unlocalised key.
    if (parts.lang.empty() || parts.lang == "C" || parts.lang == "POSIX")
        return candidates;
    const std::string lang(parts.lang);
    const std::string country = parts.country.empty() ? "" : std::string("_").append(parts.country);
    const std::string modifier =
        parts.modifier.empty() ? "" : std::string("@").append(parts.modifier);
    // "sr_RS@latin" gives "sr_RS@latin", "sr_RS", "sr@latin" and "sr", in that order. The encoding
    // is left out, so an entry written as "Name[de_DE.UTF-8]" is not matched.
    if (!country.empty() && !modifier.empty())
        candidates.push_back(lang + country + modifier);
    if (!country.empty())
        candidates.push_back(lang + country);
    if (!modifier.empty())
        candidates.push_back(lang + modifier);
    candidates.push_back(lang);
    return candidates;
}

// Appends the string escape at text[i] (a backslash) to out and returns how many bytes it took.
std::size_t AppendEscape(std::string_view text, std::size_t i, std::string& out) {
    // A backslash at the very end stands for itself. Returning 1 rather than 2 keeps the caller's
    // index from passing the end of the text.
    if (i + 1 >= text.size()) {
        out += '\\';
        return 1;
    }
    switch (text[i + 1]) {
    case 's':
        out += ' ';
        break;
    case 'n':
        out += '\n';
        break;
    case 't':
        out += '\t';
        break;
    case 'r':
        out += '\r';
        break;
    case '\\':
        out += '\\';
        break;
    default:
        out += text.substr(i, 2);
        break;
    }
    return 2;
}

} // namespace

std::optional<std::string_view> KeyFileGroup::Raw(std::string_view key) const {
    for (const KeyFileEntry& entry : entries)
        if (entry.key == key && entry.locale.empty())
            return entry.raw;
    return std::nullopt;
}

std::optional<std::string_view> KeyFileGroup::LocalizedRaw(std::string_view key,
                                                           std::string_view locale) const {
    // Candidates form the outer loop so that the better match wins over file order: "Name[de_DE]"
    // is chosen for "de_DE" even when "Name[de]" comes first.
    for (const std::string& candidate : LocaleCandidates(locale))
        for (const KeyFileEntry& entry : entries)
            if (entry.key == key && entry.locale == candidate)
                return entry.raw;
    return Raw(key);
}

std::vector<KeyFileGroup> ParseKeyFile(std::string_view text) {
    std::vector<KeyFileGroup> groups;
    bool inGroup = false;
    std::size_t kept = 0; // groups and entries
    for (std::string_view line : host::SplitLines(text)) {
        if (kept >= kMaxKeyFileParts)
            break;
        line = host::TrimBlanks(line);
        if (line.empty() || line.front() == '#')
            continue;
        if (line.front() == '[') {
            const std::string_view name = line.substr(1, line.size() - 1);
            // The size test comes first because a lone "[" leaves name empty, and name.size() - 1
            // would wrap. It also refuses "[]", so no group has an empty name.
            inGroup = line.size() >= 3 && line.back() == ']' &&
                      AllOf(name.substr(0, name.size() - 1), IsGroupNameChar);
            if (inGroup) {
                // A repeated header starts another group of the same name instead of adding to the
                // first; FindGroup sees only the first.
                groups.push_back({std::string(name.substr(0, name.size() - 1)), {}});
                ++kept;
            }
            continue;
        }
        // Only the first "=" separates, so "Exec=a=b" has the value "a=b".
        const std::size_t equals = line.find('=');
        if (!inGroup || equals == std::string_view::npos)
            continue;
        std::optional<KeyFileEntry> entry = ParseKey(host::TrimBlanks(line.substr(0, equals)));
        if (!entry)
            continue;
        entry->raw = host::TrimBlanks(line.substr(equals + 1));
        // There is a last group here because inGroup is true only once a header has been pushed.
        groups.back().entries.push_back(std::move(*entry));
        ++kept;
    }
    return groups;
}

const KeyFileGroup* FindGroup(const std::vector<KeyFileGroup>& groups, std::string_view name) {
    for (const KeyFileGroup& group : groups)
        if (group.name == name)
            return &group;
    return nullptr;
}

std::string DecodeString(std::string_view raw) {
    std::string decoded;
    decoded.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size();) {
        if (raw[i] == '\\') {
            i += AppendEscape(raw, i, decoded);
        } else {
            decoded += raw[i++];
        }
    }
    return decoded;
}

std::vector<std::string> DecodeList(std::string_view raw) {
    std::vector<std::string> items;
    std::string item;
    auto finish = [&] {
        if (!item.empty())
            items.push_back(std::move(item));
        // A moved-from string has unspecified content, so it is cleared before the next item is
        // gathered.
        item.clear();
    };
    for (std::size_t i = 0; i < raw.size();) {
        // Must come before the general escape case, where AppendEscape would keep the backslash of
        // "\;".
        if (raw[i] == '\\' && i + 1 < raw.size() && raw[i + 1] == ';') {
            item += ';';
            i += 2;
        } else if (raw[i] == '\\') {
            i += AppendEscape(raw, i, item);
        } else if (raw[i] == ';') {
            finish();
            ++i;
        } else {
            item += raw[i++];
        }
    }
    // The last item needs no ";" after it, and one that is there adds nothing: "a;;b;" gives "a"
    // and "b".
    finish();
    return items;
}

// Matches exactly, case included, so "True" gives nothing.
std::optional<bool> DecodeBool(std::string_view raw) {
    if (raw == "true" || raw == "1")
        return true;
    if (raw == "false" || raw == "0")
        return false;
    return std::nullopt;
}

} // namespace xdg

} // namespace shelltree
