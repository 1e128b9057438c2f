// Change notification on this machine, without the event loop that drives it (ChangeLoop.h): the
// registrations of windows for folders, the folders followed, the changes queued and delivered.
//
// A folder whose items are the entries of a host directory on a local file system is followed by
// an inotify watch on that directory, one per directory however many registrations follow it; a
// directory on a network mount, on a FUSE file system or under any other mount that holds no
// local files gets none, and is never looked at to tell (the mount table decides). A folder read
// from files (the virtual ones) is followed by the stamp of what it is read from, checked when
// asked. A registration whose folders can be followed neither way is refused: its caller reads
// them again when it needs to, which is also what running out of watches comes to.
#pragma once

#include "shell/folder/FolderBase.h"
#include "winapi/ChangeNotify.h"
#include "winapi/ComPtr.h"

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <sys/types.h>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace shelltree {

namespace shell {

class ChangeNotifier {
public:
    ChangeNotifier();
    ~ChangeNotifier(); // closes the inotify descriptor
    ChangeNotifier(const ChangeNotifier&) = delete;
    ChangeNotifier& operator=(const ChangeNotifier&) = delete;

    // As SHChangeNotifyRegister, the arguments checked; 0 when no folder can be followed.
    ULONG Register(HWND window, LONG events, UINT message,
                   std::span<const SHChangeNotifyEntry> entries);
    // Ends the registration, its queued changes with it; false for an id not registered.
    bool Deregister(ULONG id);
    bool HasRegistrations() const { return !registrations_.empty(); }

    // The inotify descriptor, readable when watches have events; -1 until the first watch.
    int WatchDescriptor() const { return inotify_; }
    // Reads every event inotify holds now, without waiting, and queues the changes they tell of.
    void ReadWatchEvents();
    // Compares the stamps of the folders followed by stamp with those they had, and queues a
    // reading again of each that changed; after a mount made or undone, watches again the
    // directories whose place it changed.
    void CheckStamps();
    bool HasQueuedChanges() const;
    // Sends each registration its queued changes as one message, in the order they came. The
    // windows may register and deregister meanwhile: an ended registration gets nothing more.
    void Deliver();

    // inotify watches held now.
    std::size_t WatchCount() const { return watchers_.size(); }

    // The most changes of one folder that one message tells item by item, as many as inotify
    // queues by default: beyond, the folder is told as SHCNE_UPDATEDIR once, in place of all of
    // them. Told item by item, a burst costs its reader no reading of the folder.
    static constexpr std::size_t maxChangesPerFolder = 16384;

private:
    // One folder a registration follows.
    struct Entry {
        std::string list; // the folder's absolute list: its items, without the terminator
        bool recursive;
        bool followed = false;                               // by a watch or by a stamp
        ComPtr<FolderBase> folder = nullptr;                 // when followed by stamp: asked for it
        std::optional<std::string> stamp = std::nullopt;     // the last, when followed by stamp
        std::optional<std::string> directory = std::nullopt; // its listed host directory
        int watch = -1;                                      // on the directory, when it is watched
        std::string watchedPath = {}; // the directory as resolved when it was watched
        dev_t device = 0;             // of the directory watched
        ino_t inode = 0;
    };
    struct Change {
        LONG event;
        std::string first;  // runs of items
        std::string second; // empty but for a rename
    };
    // The changes waiting for one registration, the folders beyond the bound told as a whole.
    struct Queue {
        std::vector<Change> changes;
        std::unordered_map<std::string, std::size_t> itemChanges; // by folder
        std::unordered_set<std::string> readAgain;                // folders told as a whole
    };
    struct Registration {
        HWND window;
        LONG events;
        UINT message;
        std::vector<Entry> entries;
        Queue queue;
    };
    // Where a registration's entry is.
    struct EntryRef {
        ULONG registration;
        std::size_t entry;
        friend bool operator==(const EntryRef&, const EntryRef&) = default;
    };
    // An event of a watched directory's entry, as the logical change it stands for.
    struct ItemEvent;

    bool follow(Entry& entry);
    bool watch(Entry& entry, EntryRef ref);
    void unwatch(Entry& entry, EntryRef ref);
    Entry* entryOf(EntryRef ref);

    void handleItemEvent(const ItemEvent& event);
    void handleDirectoryEvent(int watch, std::uint32_t mask);
    void watchEnded(int descriptor);
    // The list by which the registration names the watched directory: its own entry's, or a
    // recursive entry's above it, the list of another entry on it; nothing when it follows none.
    std::optional<std::string> listOfWatched(ULONG registration, int watch) const;
    // The same through any registration of the window.
    std::optional<std::string> listOfWatchedBy(HWND window, int watch) const;
    // The registrations that may hear of the directories' changes.
    std::vector<ULONG> listenersOf(std::initializer_list<int> watches) const;
    // Whether another registration of the same window follows the directory above the entry's,
    // and so hears of the entry's own directory going.
    bool windowFollowsParent(ULONG registration, const Entry& entry) const;
    void queue(ULONG registration, LONG event, std::string first, std::string second = {});
    void queueReadAgainOfEveryWatched();

    int inotify_ = -1;
    ULONG nextId_ = 1;
    std::map<ULONG, Registration> registrations_;
    std::unordered_map<int, std::vector<EntryRef>> watchers_; // by watch descriptor
    std::unordered_map<std::string, int> watchOfPath_;        // by the path watched
    std::unordered_set<int> gone_;      // watches whose directory was deleted or moved
    std::uint64_t mountGeneration_ = 0; // of the mount table the watches were placed by
    std::size_t recursiveEntries_ = 0;  // of the followed entries
};

} // namespace shell

} // namespace shelltree
