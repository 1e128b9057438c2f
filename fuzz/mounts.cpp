/*
 * Gives the same arbitrary text to the parsers of both mount table formats and checks the three
 * lists each returns: network, served and local. Every mount point must be a valid path, and typed
 * mounts must be in the list their type calls for.
 */
#include "shell/xdg/Mounts.h"
#include "shell/host/Limits.h"
#include "shell/xdg/NameChecks.h"
#include "shell/xdg/NetworkFileSystems.h"

#include "Require.h"

#include <set>

namespace shelltree {

namespace {

// Takes "fuse" itself or a subtype after the dot, so "fusectl" does not count, and leaves out the
// types already classed as network.
bool isServed(std::string_view type) {
    return !xdg::IsNetworkFileSystem(type) && (type == "fuse" || type.starts_with("fuse."));
}

// Every mount point of the table once, whatever its kind.
void Check(const std::vector<xdg::NetworkMount>& mounts, bool (*isOfItsKind)(std::string_view),
           std::set<std::string>& points) {
    // The limit holds for each list by itself, not for their sum.
    REQUIRE(mounts.size() <= host::kMaxItems);
    for (const xdg::NetworkMount& mount : mounts) {
        REQUIRE(xdg::IsValidPath(mount.mountPoint));
        REQUIRE(isOfItsKind(mount.type));
        REQUIRE(mount.source.find('\0') == std::string::npos);
        REQUIRE(points.insert(mount.mountPoint).second);
    }
}

void Check(const xdg::MountedFileSystems& mounts) {
    // Shared by the three lists, so a mount point that appears in two of them fails just like one
    // repeated within a list.
    std::set<std::string> points;
    Check(mounts.network, xdg::IsNetworkFileSystem, points);
    Check(mounts.served, isServed, points);
    REQUIRE(mounts.local.size() <= host::kMaxItems);
    for (const std::string& point : mounts.local) {
        REQUIRE(xdg::IsValidPath(point));
        REQUIRE(points.insert(point).second);
    }
}

} // namespace

} // namespace shelltree

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace shelltree;
    const std::string_view text = AsText(data, size);
    Check(xdg::ParseMountInfoTable(text));
    Check(xdg::ParseMountsTable(text));
    return 0;
}
