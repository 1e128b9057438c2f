/*
 * Checks that the entries read from an arbitrary recent files list have valid, unique paths and
 * usable names.
 */
#include "shell/host/Paths.h"
#include "shell/xdg/NameChecks.h"
#include "shell/xdg/RecentFiles.h"

#include "Require.h"

#include <set>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace shelltree;
    const std::vector<xdg::RecentEntry> entries = xdg::ParseRecentFiles(AsText(data, size));
    std::set<std::string> paths;
    for (const xdg::RecentEntry& entry : entries) {
        REQUIRE(xdg::IsValidPath(entry.path));
        // Already in normal form, so two spellings of one path cannot pass the uniqueness check
        // below.
        REQUIRE(entry.path == host::NormalPath(entry.path));
        REQUIRE(paths.insert(entry.path).second);
        REQUIRE(!entry.name.empty());
        REQUIRE(entry.name.find('\0') == std::string::npos);
    }
    return 0;
}
