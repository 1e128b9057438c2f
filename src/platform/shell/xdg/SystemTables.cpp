#include "shell/xdg/SystemTables.h"

#include "shell/host/FileRead.h"
#include "shell/host/FileStamp.h"
#include "shell/host/Lines.h"
#include "shell/host/Paths.h"

#include <algorithm>
#include <climits>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace shelltree {

namespace xdg {

namespace {

SystemTables& tables() {
    static SystemTables current;
    return current;
}

// The network mounts last read, and what they were read from.
class MountCache {
public:
    std::shared_ptr<const xdg::MountedFileSystems> mountsOf(const std::string& file) {
        std::lock_guard lock(mutex_);
        if (file.empty())
            return kernelMounts();
        std::optional<host::FileStamp> stamp = host::StampOf(file);
        if (!mounts_ || source_ != file || stamp != stamp_) {
            const std::optional<std::string> text = host::ReadRegularFile(file);
            store(file, text ? xdg::ParseMountInfoTable(*text) : xdg::MountedFileSystems{});
            stamp_ = stamp;
        }
        return mounts_;
    }

    void forget() {
        std::lock_guard lock(mutex_);
        mounts_.reset();
    }

    std::uint64_t generation() {
        std::lock_guard lock(mutex_);
        return generation_;
    }

private:
    std::shared_ptr<const xdg::MountedFileSystems> kernelMounts() {
        if (!kernel_)
            kernel_.emplace();
        // Asked every time, so that no report of a change is left for a later call.
        const bool changed = kernel_->Changed();
        if (changed || !mounts_ || !source_.empty())
            store({}, kernel_->ReadMounts());
        return mounts_;
    }

    void store(std::string source, xdg::MountedFileSystems mounts) {
        source_ = std::move(source);
        mounts_ = std::make_shared<const xdg::MountedFileSystems>(std::move(mounts));
        ++generation_;
    }

    std::mutex mutex_;
    std::optional<xdg::KernelMountTable> kernel_; // opened on first use, then kept open
    std::string source_;                          // the file read; empty for the kernel's table
    std::optional<host::FileStamp> stamp_;        // of the file read
    std::shared_ptr<const xdg::MountedFileSystems> mounts_; // null until read
    std::uint64_t generation_ = 0;                          // tables stored so far
};

MountCache& mountCache() {
    static MountCache cache;
    return cache;
}

bool isAtOrBelow(std::string_view path, std::string_view point) {
    while (point.size() > 1 && point.back() == '/')
        point.remove_suffix(1);
    return path.starts_with(point) &&
           (path.size() == point.size() || point == "/" || path[point.size()] == '/');
}

// Pushes the components of a path so that the first one comes off the back first.
void pushComponents(std::string_view path, std::vector<std::string>& pending) {
    const std::vector<std::string_view> components = host::SplitNonEmpty(path, '/');
    pending.insert(pending.end(), components.rbegin(), components.rend());
}

// The kernel's own bound on symbolic links in one lookup.
constexpr int maxLinks = 40;

// Where a walk of a path ends.
struct Walk {
    bool reachedAvoided = false;       // a mount point to avoid, or a path below one
    std::optional<std::string> target; // else the resolved path, when it names something
};

// Walks a path one component at a time as the kernel would, "..", "//" and symbolic links
// included, so that no spelling of it reaches a mount unseen; each component is checked against
// the mounts to avoid before it is looked at, and only entries of other folders are.
template <typename Avoided> Walk walkAvoiding(const std::string& path, Avoided avoided) {
    if (avoided("/"))
        return {true, std::nullopt};
    std::vector<std::string> pending;
    pushComponents(path, pending);
    std::string resolved; // empty for the root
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
        std::string next = host::JoinPath(resolved, component);
        if (avoided(next))
            return {true, std::nullopt};
        struct stat info;
        if (lstat(next.c_str(), &info) != 0)
            return {}; // nothing further along can be reached
        if (!S_ISLNK(info.st_mode)) {
            resolved = std::move(next);
            continue;
        }
        char target[PATH_MAX];
        const ssize_t length = readlink(next.c_str(), target, sizeof target);
        if (length <= 0 || static_cast<std::size_t>(length) >= sizeof target || ++links > maxLinks)
            return {};
        const std::string_view link(target, static_cast<std::size_t>(length));
        if (link.front() == '/')
            resolved.clear();
        pushComponents(link, pending);
    }
    return {false, resolved.empty() ? "/" : resolved};
}

bool isOnAnyOf(std::string_view path, const NetworkMounts& mounts) {
    return std::any_of(mounts.begin(), mounts.end(), [&](const xdg::NetworkMount& mount) {
        return isAtOrBelow(path, mount.mountPoint);
    });
}

bool isOnAnyOf(std::string_view path, const std::vector<std::string>& mountPoints) {
    return std::any_of(mountPoints.begin(), mountPoints.end(),
                       [&](const std::string& point) { return isAtOrBelow(path, point); });
}

} // namespace

void SetSystemTables(SystemTables replacement) {
    tables() = std::move(replacement);
    mountCache().forget();
}

const SystemTables& CurrentSystemTables() {
    return tables();
}

std::shared_ptr<const xdg::NetworkMounts> CurrentNetworkMounts() {
    std::shared_ptr<const xdg::MountedFileSystems> mounts =
        mountCache().mountsOf(tables().mountInfo);
    return {mounts, &mounts->network};
}

std::shared_ptr<const xdg::MountedFileSystems> CurrentMounts() {
    return mountCache().mountsOf(tables().mountInfo);
}

std::uint64_t MountTableGeneration() {
    CurrentMounts();
    return mountCache().generation();
}

bool LiesOnNetworkMount(const std::string& path, const NetworkMounts& mounts) {
    if (mounts.empty())
        return false;
    return walkAvoiding(path, [&](std::string_view at) { return isOnAnyOf(at, mounts); })
        .reachedAvoided;
}

std::optional<std::string> ResolveOnLocalFileSystems(const std::string& path,
                                                     const MountedFileSystems& mounts) {
    return walkAvoiding(path,
                        [&](std::string_view at) {
                            return isOnAnyOf(at, mounts.network) || isOnAnyOf(at, mounts.served) ||
                                   isOnAnyOf(at, mounts.kernel);
                        })
        .target;
}

} // namespace xdg

} // namespace shelltree
