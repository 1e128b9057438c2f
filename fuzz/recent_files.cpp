#include "Limits.h"
#include "RecentFiles.h"
#include "Text.h"

#include "Require.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<xdg::RecentEntry> entries = xdg::ParseRecentFiles(AsText(data, size));
    REQUIRE(entries.size() <= xdg::kMaxItems);
    for (const xdg::RecentEntry& entry : entries) {
        REQUIRE(xdg::IsValidPath(entry.path));
        REQUIRE(!entry.name.empty());
        REQUIRE(entry.name.find('\0') == std::string::npos);
    }
    return 0;
}
