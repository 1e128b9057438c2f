/*
 * Turns the text of a mount table into lists of the mounts still visible, sorted by kind. One of
 * two line parsers picks out source, mount point and type; MountsOf decodes and checks them, drops
 * mounts that later ones hide, and deals the rest out. KernelMountTable holds the table open,
 * tells through Changed when it is worth reading again, and picks the parser that fits the table
 * it opened. Call Changed before ReadMounts: a mount made between the two is then reported by the
 * next Changed.
 */
#include "shell/xdg/Mounts.h"

#include "shell/host/Limits.h"
#include "shell/host/Lines.h"
#include "shell/xdg/NameChecks.h"
#include "shell/xdg/NetworkFileSystems.h"

#include <algorithm>
#include <optional>
#include <poll.h>
#include <unordered_map>

namespace shelltree {

namespace xdg {

namespace {

// The fields are views into the table's text, still escaped; MountsOf copies what it keeps.
struct Mount {
    std::string_view source, mountPoint, type;
};

std::vector<std::string_view> SplitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t i = 0;
    while (i < line.size()) {
        const std::size_t start = line.find_first_not_of(" \t", i);
        if (start == std::string_view::npos)
            break;
        const std::size_t end = std::min(line.find_first_of(" \t", start), line.size());
        fields.push_back(line.substr(start, end - start));
        i = end;
    }
    return fields;
}

// The kernel writes space, tab, newline and backslash as "\ooo".
std::string DecodeOctalEscapes(std::string_view field) {
    std::string decoded;
    decoded.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        // "\040" gives 0 * 64 + 4 * 8 + 0 = 32, a space. The first digit stops at 3 so that the
        // largest value, "\377", is 255 and fits a byte. Anything else after a backslash is kept
        // as written.
        if (field[i] == '\\' && i + 3 < field.size() && field[i + 1] >= '0' &&
            field[i + 1] <= '3' && field[i + 2] >= '0' && field[i + 2] <= '7' &&
            field[i + 3] >= '0' && field[i + 3] <= '7') {
            decoded += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 +
                                         (field[i + 3] - '0'));
            // With the loop's own step this passes all four characters.
            i += 3;
        } else {
            decoded += field[i];
        }
    }
    return decoded;
}

// "36 35 98:0 /root /mnt/point rw,noatime shared:1 - nfs4 server:/export rw,..."
std::optional<Mount> MountOfMountInfoLine(std::string_view line) {
    // The number of optional fields varies, so the "-" has to be searched for. In the example
    // above it is field 7, which makes "nfs4" (8) the type and "server:/export" (9) the source;
    // the mount point is field 4 in every line.
    const std::vector<std::string_view> fields = SplitFields(line);
    // Six fixed fields, optional ones, then "-", the type and the source.
    for (std::size_t i = 6; i + 2 < fields.size(); ++i)
        if (fields[i] == "-")
            return Mount{fields[i + 2], fields[4], fields[i + 1]};
    return std::nullopt;
}

// "server:/export /mnt/point nfs4 rw,... 0 0"
std::optional<Mount> MountOfMountsLine(std::string_view line) {
    const std::vector<std::string_view> fields = SplitFields(line);
    if (fields.size() < 3)
        return std::nullopt;
    return Mount{fields[0], fields[1], fields[2]};
}

// The kernel's views of itself and automount points: no files of their own to look for, and
// looking at an automount point mounts it.
constexpr std::string_view kernelFileSystems[] = {
    "autofs", "binfmt_misc", "bpf",        "cgroup",     "cgroup2",   "configfs", "debugfs",
    "devpts", "devtmpfs",    "efivarfs",   "fusectl",    "hugetlbfs", "mqueue",   "nsfs",
    "proc",   "pstore",      "rpc_pipefs", "securityfs", "selinuxfs", "sysfs",    "tracefs",
};

// A FUSE file system is as quick as the process behind it, unless it serves a block device.
bool IsServedByAProcess(std::string_view type) {
    // "fuseblk" matches neither test, so a FUSE file system on a block device ends up as Local.
    return type == "fuse" || type.starts_with("fuse.");
}

bool IsKernelFileSystem(std::string_view type) {
    return std::find(std::begin(kernelFileSystems), std::end(kernelFileSystems), type) !=
           std::end(kernelFileSystems);
}

// The values index counts in MountsOf, so a new kind needs a larger array there as well as a case
// in the switch.
enum class MountKind { Network, Served, Local, Kernel };

// One visible mount.
struct Visible {
    NetworkMount mount;
    MountKind kind;
};

template <typename ParseLine>
MountedFileSystems MountsOf(std::string_view text, ParseLine parseLine) {
    // A hidden mount leaves an empty slot instead of being erased, so that the positions in
    // slotOfMountPoint stay right and table order is kept.
    std::vector<std::optional<Visible>> visible;
    std::unordered_map<std::string, std::size_t> slotOfMountPoint;
    std::size_t counts[4] = {}; // by MountKind
    for (std::string_view line : host::SplitLines(text)) {
        const std::optional<Mount> mount = parseLine(line);
        if (!mount)
            continue;
        // Decoded after the line was split, since a decoded space would have cut the field in two,
        // and before the check, since "\000" decodes to a NUL.
        std::string mountPoint = DecodeOctalEscapes(mount->mountPoint);
        if (!IsValidPath(mountPoint))
            continue;
        // A later mount at the same point hides the earlier one.
        if (auto it = slotOfMountPoint.find(mountPoint); it != slotOfMountPoint.end()) {
            // Giving the place back keeps hidden mounts from using up the cap of their kind. The
            // earlier mount goes even if the new one is refused below, as it can no longer be
            // seen.
            if (visible[it->second])
                --counts[static_cast<int>(visible[it->second]->kind)];
            visible[it->second].reset();
            slotOfMountPoint.erase(it);
        }
        MountKind kind = MountKind::Local;
        // The network test has to come first: "fuse.sshfs" would also pass IsServedByAProcess.
        if (IsNetworkFileSystem(mount->type))
            kind = MountKind::Network;
        else if (IsServedByAProcess(mount->type))
            kind = MountKind::Served;
        else if (IsKernelFileSystem(mount->type))
            kind = MountKind::Kernel;
        std::size_t& count = counts[static_cast<int>(kind)];
        // Each kind has its own cap, so a flood of one does not crowd out the others; the loop
        // goes on because later lines may be of another kind or hide a kept mount.
        if (count >= host::kMaxItems)
            continue;
        std::string source = DecodeOctalEscapes(mount->source);
        if (source.find('\0') != std::string::npos || source.size() > host::kMaxPathBytes)
            continue;
        // Must precede the push: it copies mountPoint before the move empties it, and
        // visible.size() is the slot about to be filled.
        slotOfMountPoint.emplace(mountPoint, visible.size());
        visible.push_back(Visible{
            NetworkMount{std::move(mountPoint), std::move(source), std::string(mount->type)},
            kind});
        ++count;
    }
    MountedFileSystems mounts;
    mounts.network.reserve(counts[static_cast<int>(MountKind::Network)]);
    mounts.served.reserve(counts[static_cast<int>(MountKind::Served)]);
    mounts.local.reserve(counts[static_cast<int>(MountKind::Local)]);
    mounts.kernel.reserve(counts[static_cast<int>(MountKind::Kernel)]);
    for (std::optional<Visible>& entry : visible) {
        if (!entry)
            continue;
        switch (entry->kind) {
        case MountKind::Network:
            mounts.network.push_back(std::move(entry->mount));
            break;
        case MountKind::Served:
            mounts.served.push_back(std::move(entry->mount));
            break;
        case MountKind::Local:
            mounts.local.push_back(std::move(entry->mount.mountPoint));
            break;
        case MountKind::Kernel:
            mounts.kernel.push_back(std::move(entry->mount.mountPoint));
            break;
        }
    }
    return mounts;
}

} // namespace

MountedFileSystems ParseMountInfoTable(std::string_view text) {
    return MountsOf(text, MountOfMountInfoLine);
}

MountedFileSystems ParseMountsTable(std::string_view text) {
    return MountsOf(text, MountOfMountsLine);
}

KernelMountTable::KernelMountTable() : table_(host::OpenRegularFile("/proc/self/mountinfo")) {
    // If the second table cannot be opened either, the descriptor stays negative, which Changed
    // and ReadMounts both test for.
    if (table_.get() < 0) {
        table_ = host::OpenRegularFile("/proc/mounts");
        isMountInfo_ = false;
    }
}

bool KernelMountTable::Changed() {
    const bool first = !asked_;
    asked_ = true;
    if (table_.get() < 0)
        return true;
    // The mark is cleared by the poll that reports it.
    pollfd watch{table_.get(), POLLPRI | POLLERR, 0};
    // The zero timeout makes this return at once. The first call polls too, although its answer is
    // already true, so that a mark already set is not reported again. A failed poll gives -1 and
    // counts as a change.
    const int ready = ::poll(&watch, 1, 0);
    return first || ready != 0;
}

MountedFileSystems KernelMountTable::ReadMounts() {
    if (table_.get() < 0)
        return {};
    // The same descriptor serves every read, so each has to begin at the start again.
    const std::optional<std::string> text = host::ReadFromStart(table_.get());
    if (!text)
        return {};
    return isMountInfo_ ? ParseMountInfoTable(*text) : ParseMountsTable(*text);
}

} // namespace xdg

} // namespace shelltree
