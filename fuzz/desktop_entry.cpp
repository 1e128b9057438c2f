/*
 * Runs the same arbitrary text through two readers: the general key file parser, whose groups and
 * entries must be well formed, and the desktop entry parser, once for each of several locales.
 */
#include "shell/xdg/DesktopEntry.h"
#include "shell/xdg/KeyFile.h"
#include "shell/xdg/NameChecks.h"

#include "Require.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace shelltree;
    const std::string_view text = AsText(data, size);
    for (const xdg::KeyFileGroup& group : xdg::ParseKeyFile(text)) {
        REQUIRE(!group.name.empty());
        REQUIRE(group.name.find_first_of("[]") == std::string::npos);
        for (const xdg::KeyFileEntry& entry : group.entries) {
            REQUIRE(!entry.key.empty());
            REQUIRE(entry.key.find_first_of("=[] \n") == std::string::npos);
            // A value ends with its line; a line break inside it exists only as an escape.
            REQUIRE(entry.raw.find('\n') == std::string::npos);
            for (const std::string& item : xdg::DecodeList(entry.raw))
                REQUIRE(!item.empty());
            // Decoding may only shrink a value: the escape \n is two bytes raw and one decoded.
            REQUIRE(xdg::DecodeString(entry.raw).size() <= entry.raw.size());
        }
    }
    // No locale, one with country and encoding, and one with a modifier, to reach the different
    // ways of matching a localized key.
    for (std::string_view locale : {"", "de_DE.UTF-8", "sr_RS@latin"}) {
        const std::optional<xdg::DesktopEntry> entry = xdg::ParseDesktopEntry(text, locale);
        if (!entry)
            continue;
        REQUIRE(entry->name.empty() || xdg::IsValidName(entry->name));
        REQUIRE(entry->icon.empty() || xdg::IsValidName(entry->icon));
        for (const std::string& category : entry->categories)
            REQUIRE(!category.empty());
        // Being shown implies all three, whatever else the entry says about desktops.
        if (entry->IsShownIn({"GNOME"}))
            REQUIRE(!entry->hidden && !entry->noDisplay && !entry->name.empty());
    }
    return 0;
}
