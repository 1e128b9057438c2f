/*
 * Checks the path and date of a trash info file parsed from arbitrary bytes; refused input needs
 * no checks.
 */
#include "shell/host/Limits.h"
#include "shell/xdg/TrashInfo.h"

#include "Require.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace shelltree;
    if (const std::optional<xdg::TrashInfo> info = xdg::ParseTrashInfo(AsText(data, size))) {
        REQUIRE(!info->path.empty());
        REQUIRE(info->path.size() <= host::kMaxPathBytes);
        REQUIRE(info->path.find('\0') == std::string::npos);
        // 19 is the length of YYYY-MM-DDThh:mm:ss.
        REQUIRE(info->deletionDate.empty() || info->deletionDate.size() == 19);
    }
    return 0;
}
