#include "shell/virtual/SystemTables.h"

#include "shell/xdg/FileRead.h"
#include "shell/xdg/Lines.h"

#include <algorithm>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>

namespace shell {

namespace {

SystemTables& tables() {
    static SystemTables current;
    return current;
}

bool isAtOrBelow(std::string_view path, std::string_view point) {
    while (point.size() > 1 && point.back() == '/')
        point.remove_suffix(1);
    return path.starts_with(point) &&
           (path.size() == point.size() || point == "/" || path[point.size()] == '/');
}

bool isOnAnyOf(std::string_view path, const std::vector<xdg::NetworkMount>& mounts) {
    return std::any_of(mounts.begin(), mounts.end(), [&](const xdg::NetworkMount& mount) {
        return isAtOrBelow(path, mount.mountPoint);
    });
}

// Pushes the components of a path so that the first one comes off the back first.
void pushComponents(std::string_view path, std::vector<std::string>& pending) {
    const std::vector<std::string_view> components = xdg::SplitNonEmpty(path, '/');
    pending.insert(pending.end(), components.rbegin(), components.rend());
}

// The kernel's own bound on symbolic links in one lookup.
constexpr int maxLinks = 40;

} // namespace

void SetSystemTables(SystemTables replacement) {
    tables() = std::move(replacement);
}

const SystemTables& CurrentSystemTables() {
    return tables();
}

std::vector<xdg::NetworkMount> CurrentNetworkMounts() {
    const std::string& file = tables().mountInfo;
    if (file.empty())
        return xdg::ReadNetworkMounts();
    const std::optional<std::string> text = xdg::ReadRegularFile(file);
    return text ? xdg::ParseMountInfo(*text) : std::vector<xdg::NetworkMount>{};
}

bool LiesOnNetworkMount(const std::string& path, const std::vector<xdg::NetworkMount>& mounts) {
    if (mounts.empty())
        return false;
    if (isOnAnyOf("/", mounts))
        return true;
    // Walked one component at a time as the kernel would, "..", "//" and symbolic links
    // included, so that no spelling of a path reaches a mount unseen; each component is checked
    // against the mounts before it is looked at, and only entries of local folders are.
    std::vector<std::string> pending;
    pushComponents(path, pending);
    std::string resolved; // without its leading "/"; empty for the root
    int links = 0;
    while (!pending.empty()) {
        const std::string component = std::move(pending.back());
        pending.pop_back();
        if (component == ".")
            continue;
        if (component == "..") {
            const std::size_t slash = resolved.rfind('/');
            resolved.erase(slash == std::string::npos ? 0 : slash);
            continue;
        }
        std::string next = resolved + '/' + component;
        if (isOnAnyOf(next, mounts))
            return true;
        struct stat info;
        if (lstat(next.c_str(), &info) != 0)
            return false; // nothing further along can be reached
        if (!S_ISLNK(info.st_mode)) {
            resolved = std::move(next);
            continue;
        }
        char target[PATH_MAX];
        const ssize_t length = readlink(next.c_str(), target, sizeof target);
        if (length <= 0 || static_cast<std::size_t>(length) >= sizeof target || ++links > maxLinks)
            return false;
        const std::string_view link(target, static_cast<std::size_t>(length));
        if (link.front() == '/')
            resolved.clear();
        pushComponents(link, pending);
    }
    return false;
}

} // namespace shell
