// The "[Group]" / "Key=Value" format of desktop entries and trash info files. Values are kept raw;
// the functions below decode them by type.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shelltree {

namespace xdg {

struct KeyFileEntry {
    std::string key;
    // The part between brackets of "Name[de_DE]"; empty for an unlocalised key.
    std::string locale;
    // The value as written, blanks around "=" dropped, escapes not yet decoded.
    std::string raw;
};

struct KeyFileGroup {
    std::string name;
    std::vector<KeyFileEntry> entries;

    // The raw value of the unlocalised key; the first one when it repeats.
    std::optional<std::string_view> Raw(std::string_view key) const;
    // The raw value of the key in the best match for the locale ("lang_COUNTRY.ENCODING@MODIFIER",
    // as in LANG): lang_COUNTRY@MODIFIER, lang_COUNTRY, lang@MODIFIER, lang, then unlocalised.
    std::optional<std::string_view> LocalizedRaw(std::string_view key,
                                                 std::string_view locale) const;
};

// Most groups and entries one file gives: a desktop entry translated into every language has a
// few thousand; each costs a few times its line.
inline constexpr std::size_t kMaxKeyFileParts = 16384;

// The groups in file order, at most kMaxKeyFileParts groups and entries in all (the rest of the
// file is left). Comments, blank lines and malformed lines are skipped; a malformed group header
// (such as one without its "]") ends the group before it, and the lines after it belong to no
// group until the next good header.
std::vector<KeyFileGroup> ParseKeyFile(std::string_view text);

// The first group of that name, or null.
const KeyFileGroup* FindGroup(const std::vector<KeyFileGroup>& groups, std::string_view name);

// A string value with \s \n \t \r \\ decoded; other backslashes are kept as written.
std::string DecodeString(std::string_view raw);
// A list value split on ";" ("\;" is a literal semicolon), each element decoded, empty ones
// dropped.
std::vector<std::string> DecodeList(std::string_view raw);
// "true"/"1" or "false"/"0"; nothing for anything else.
std::optional<bool> DecodeBool(std::string_view raw);

} // namespace xdg

} // namespace shelltree
