#include "shell/virtual/VirtualFolders.h"

#include "shell/host/FileStamp.h"
#include "shell/host/Limits.h"
#include "shell/host/Paths.h"
#include "shell/virtual/VirtualItemKinds.h"
#include "shell/xdg/BaseDirs.h"
#include "shell/xdg/RecentFiles.h"
#include "shell/xdg/SystemTables.h"

#include <memory>
#include <mutex>
#include <optional>
#include <sys/stat.h>

namespace shelltree {

namespace shell {

namespace {

// The entries of the history last read, kept while its file and the mount table stay as they
// were: looking at each of up to hundreds of thousands of files at every listing would cost far
// more than the listing.
class KeptEntries {
public:
    using Build = std::vector<VirtualEntry> (*)(const std::shared_ptr<const xdg::NetworkMounts>&);

    std::vector<VirtualEntry> entriesOf(const std::string& history, Build build) {
        const std::optional<host::FileStamp> stamp = host::StampOf(history);
        std::shared_ptr<const xdg::NetworkMounts> mounts = xdg::CurrentNetworkMounts();
        {
            std::lock_guard lock(mutex_);
            if (kept_ && history_ == history && stamp_ == stamp && mounts_ == mounts)
                return entries_;
        }
        std::vector<VirtualEntry> entries = build(mounts);
        std::lock_guard lock(mutex_);
        history_ = history;
        stamp_ = stamp;
        mounts_ = std::move(mounts);
        entries_ = entries;
        kept_ = true;
        return entries;
    }

private:
    std::mutex mutex_;
    bool kept_ = false;
    std::string history_;
    std::optional<host::FileStamp> stamp_;
    std::shared_ptr<const xdg::NetworkMounts> mounts_;
    std::vector<VirtualEntry> entries_;
};

KeptEntries& keptEntries() {
    static KeptEntries kept;
    return kept;
}

// The newest entries of the history whose files exist, at most kMaxItems of them.
std::vector<VirtualEntry> existingEntries(const std::shared_ptr<const xdg::NetworkMounts>& mounts) {
    std::vector<VirtualEntry> existing;
    std::vector<std::int64_t> times;
    for (xdg::RecentEntry& recent : xdg::ReadRecentFiles(xdg::ProcessEnvironment())) {
        VirtualEntry entry{
            .key = recent.path, .name = std::move(recent.name), .hostPath = recent.path};
        entry.onNetwork = xdg::LiesOnNetworkMount(recent.path, *mounts);
        // A file on a network mount is taken as the history gives it: asking could block on a
        // dead server.
        entry.isFolder = recent.isDirectory;
        struct stat info;
        if (!entry.onNetwork) {
            if (stat(recent.path.c_str(), &info) != 0)
                continue;
            entry.isFolder = S_ISDIR(info.st_mode);
        }
        existing.push_back(std::move(entry));
        times.push_back(recent.time);
    }
    std::vector<VirtualEntry> newest;
    for (std::size_t index : xdg::NewestIndexes(times, host::kMaxItems)) {
        VirtualEntry& entry = existing[index];
        // Looks for the kept ones only: a history may hold more than are kept.
        const std::string base = host::BaseName(*entry.hostPath);
        entry.hidden = base.starts_with('.');
        if (entry.isFolder)
            SetFolderIcons(entry);
        else
            entry.icon = FileIconOf(base); // the title may have no extension
        newest.push_back(std::move(entry));
    }
    return newest;
}

} // namespace

RecentFolder::RecentFolder() : VirtualFolder(KindByte(VirtualKind::RecentFile)) {}

std::string RecentFolder::sourceKey() const {
    return "recent:" + xdg::DataHome(xdg::ProcessEnvironment()).value_or("");
}

std::vector<std::string> RecentFolder::sourceFiles() const {
    const std::optional<std::string> history = xdg::RecentFilesPath(xdg::ProcessEnvironment());
    return history ? std::vector<std::string>{*history} : std::vector<std::string>{};
}

std::vector<VirtualEntry> RecentFolder::readEntries() const {
    const std::optional<std::string> history = xdg::RecentFilesPath(xdg::ProcessEnvironment());
    return history ? keptEntries().entriesOf(*history, existingEntries)
                   : std::vector<VirtualEntry>();
}

} // namespace shell

} // namespace shelltree
