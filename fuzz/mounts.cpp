#include "shell/xdg/Mounts.h"
#include "shell/host/Limits.h"
#include "shell/xdg/NameChecks.h"
#include "shell/xdg/NetworkFileSystems.h"

#include "Require.h"

#include <set>

namespace {

void Check(const std::vector<xdg::NetworkMount>& mounts) {
    REQUIRE(mounts.size() <= host::kMaxItems);
    std::set<std::string> points;
    for (const xdg::NetworkMount& mount : mounts) {
        REQUIRE(xdg::IsValidPath(mount.mountPoint));
        REQUIRE(xdg::IsNetworkFileSystem(mount.type));
        REQUIRE(mount.source.find('\0') == std::string::npos);
        REQUIRE(points.insert(mount.mountPoint).second);
    }
}

void Check(const xdg::MountedFileSystems& mounts) {
    Check(mounts.network);
    REQUIRE(mounts.local.size() <= host::kMaxItems);
    std::set<std::string> points;
    for (const std::string& point : mounts.local) {
        REQUIRE(xdg::IsValidPath(point));
        REQUIRE(points.insert(point).second);
    }
    for (const xdg::NetworkMount& mount : mounts.network)
        REQUIRE(!points.contains(mount.mountPoint));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = AsText(data, size);
    Check(xdg::ParseMountInfoTable(text));
    Check(xdg::ParseMountsTable(text));
    return 0;
}
