/*
 * Answers which icon a user folder has from two tables, one of icons by path and one of last
 * components, kept in a single process-wide object. A change notice only raises an atomic counter.
 * The next lookup sees the new count, compares the settings with those the tables were built from,
 * and rebuilds the tables only when they differ. Lookups and rebuilding share one mutex.
 */
#include "shell/icons/UserFolderIcons.h"

#include "shell/host/FileStamp.h"
#include "shell/host/Paths.h"
#include "shell/xdg/BaseDirs.h"
#include "shell/xdg/Environment.h"
#include "shell/xdg/UserDirs.h"

#include <atomic>
#include <map>
#include <mutex>
#include <unordered_set>

namespace shelltree {

namespace shell {

namespace {

// Starts one ahead of checkedEpoch_, so the first lookup fills the tables.
std::atomic<unsigned> settingsEpoch{1};

// The user folders of one environment and user-dirs.dirs, worked out again when either changes.
class UserFolders {
public:
    std::optional<IconName> iconOf(std::string_view hostPath) {
        std::lock_guard lock(mutex_);
        refresh();
        const auto found = icons_.find(host::NormalPath(hostPath));
        if (found == icons_.end())
            return std::nullopt;
        return IconName{found->second, "folder"};
    }
    bool hasName(std::string_view name) {
        std::lock_guard lock(mutex_);
        refresh();
        return names_.contains(std::string(name));
    }

private:
    // What the folders depend on: the variables and the file's stamp.
    struct Source {
        // One line per variable, in a fixed order; an unset variable and an empty one read alike.
        std::string variables;
        std::optional<host::FileStamp> file;
        bool operator==(const Source&) const = default;
    };

    static Source currentSource(const xdg::Environment& env) {
        Source source;
        for (const char* variable :
             {"HOME", "XDG_CONFIG_HOME", "XDG_DESKTOP_DIR", "XDG_DOWNLOAD_DIR", "XDG_TEMPLATES_DIR",
              "XDG_PUBLICSHARE_DIR", "XDG_DOCUMENTS_DIR", "XDG_MUSIC_DIR", "XDG_PICTURES_DIR",
              "XDG_VIDEOS_DIR"})
            source.variables += env.Get(variable).value_or("") + '\n';
        // Without a stamp the field stays empty, so a file created later counts as a change.
        if (const std::optional<std::string> file = xdg::UserDirsFile(env))
            source.file = host::StampOf(*file);
        return source;
    }

    // Called with mutex_ held, before either table is read.
    void refresh() {
        const unsigned epoch = settingsEpoch.load(std::memory_order_relaxed);
        if (epoch == checkedEpoch_)
            return;
        // Noted before the settings are read: a notice that comes during the reading raises the
        // counter again, and the next lookup checks once more.
        checkedEpoch_ = epoch;
        const xdg::Environment& env = xdg::ProcessEnvironment();
        Source source = currentSource(env);
        if (source_ && *source_ == source)
            return;
        source_ = std::move(source);
        icons_.clear();
        names_.clear();
        const std::optional<std::string> home = xdg::Home(env);
        // The home folder keeps its own icon even when a user folder is set to it.
        if (home)
            add(*home, "user-home");
        for (xdg::UserDirKind kind : xdg::kUserDirKinds)
            if (const std::optional<std::string> dir = xdg::UserDir(kind, env))
                add(*dir, std::string(xdg::UserDirIcon(kind)));
    }

    void add(const std::string& dir, std::string icon) {
        // The first icon given to a path stays: when the music folder is set to the home folder,
        // the path keeps "user-home".
        if (icons_.emplace(host::NormalPath(dir), std::move(icon)).second)
            names_.insert(host::BaseName(dir));
    }

    std::mutex mutex_;
    unsigned checkedEpoch_ = 0;
    std::optional<Source> source_;
    std::map<std::string, std::string> icons_; // by path
    std::unordered_set<std::string> names_;    // their last components
};

UserFolders& userFolders() {
    static UserFolders folders;
    return folders;
}

} // namespace

void UserFoldersMayHaveChanged() {
    // Relaxed order is enough because the counter guards no other data; the tables are protected
    // by the mutex.
    settingsEpoch.fetch_add(1, std::memory_order_relaxed);
}

bool MayBeUserFolderName(std::string_view name) {
    return userFolders().hasName(name);
}

std::optional<IconName> UserFolderIcon(std::string_view hostPath) {
    return userFolders().iconOf(hostPath);
}

} // namespace shell

} // namespace shelltree
