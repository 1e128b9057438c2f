#include "shell/host/Limits.h"
#include "shell/host/Paths.h"
#include "shell/xdg/NameChecks.h"
#include "shell/xdg/UserDirs.h"

#include "Require.h"

#include <set>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace shelltree;
    // The first byte picks the home directory, so the root home and a trailing slash are reached.
    constexpr std::string_view homes[] = {"/home/fuzz", "/", "/home/fuzz/", "relative"};
    const std::string_view home = size == 0 ? homes[0] : homes[data[0] % std::size(homes)];
    const std::string_view text = size == 0 ? AsText(data, size) : AsText(data + 1, size - 1);

    std::set<xdg::UserDirKind> kinds;
    for (const xdg::UserDirSetting& setting : xdg::ParseUserDirs(text, home)) {
        REQUIRE(kinds.insert(setting.kind).second);
        if (!setting.path)
            continue;
        REQUIRE(xdg::IsValidPath(*setting.path));
        // Spelt so that a Windows path can hold it: no ".", "..", repeated or trailing "/".
        REQUIRE(*setting.path == host::NormalPath(*setting.path));
    }
    return 0;
}
