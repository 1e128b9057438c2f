/*
 * Turns what inotify and folder stamps report into shell change events for registered windows.
 * Register follows each folder by a watch on its host directory, a stamp, or both. ReadWatchEvents
 * and CheckStamps find changes and pass them to queue, which filters them by the registration's
 * event mask and bounds them per folder; Deliver then sends each registration one message. Watches
 * are shared: watchers_ maps a descriptor to its entries, named by registration id and index, so
 * watchers_, watchOfPath_, gone_ and each entry's own watch must change together.
 */
#include "shell/notify/ChangeNotifier.h"

#include "shell/desktop/DesktopFolder.h"
#include "shell/filesystem/FileSystemItem.h"
#include "shell/host/Paths.h"
#include "shell/items/ItemIdList.h"
#include "shell/xdg/SystemTables.h"

#include <algorithm>
#include <cstring>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace shelltree {

namespace shell {

namespace {

// What a watch reports: what comes and goes in the directory, and the directory itself going.
constexpr std::uint32_t watchedEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                        IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

// The run of a list's items but the last: the folder that holds the item.
std::string_view folderOf(std::string_view items) {
    // Three items give the bytes of the first two; one item or none gives the empty run, which is
    // the desktop. The result views the caller's bytes, not the copy, so it outlives this call.
    const ListCopy list(items);
    const std::size_t count = ItemCount(list.get());
    return items.substr(0, FirstItems(list.get(), count == 0 ? 0 : count - 1).size());
}

// The file-system item of an entry of a watched directory.
std::string itemOf(bool isFolder, std::string_view name) {
    std::string item;
    AppendFileSystemItem(item, isFolder, name);
    return item;
}

// An entry that is no directory may be a link to one, which a listing shows as a folder: asked
// as the listing asks.
bool isDirectoryNow(const std::string& directory, const std::string& name) {
    // stat follows links, so a link to a directory counts as one; a dangling link or an entry
    // already gone fails and counts as a file.
    struct stat info;
    return stat(host::JoinPath(directory, name).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

LONG kindFor(LONG folderEvent, LONG fileEvent, bool isFolder) {
    return isFolder ? folderEvent : fileEvent;
}

// Every event queued here but SHCNE_UPDATEDIR names an item, whose folder is its list without the
// last item. SHCNE_UPDATEDIR names the folder itself, so queue and Deliver must not cut its list.
bool isItemChange(LONG event) {
    return event != SHCNE_UPDATEDIR;
}

} // namespace

// A change of one entry of a watched directory; a move within one reading pairs its two halves.
struct ChangeNotifier::ItemEvent {
    // Moved is set when the first half is read and becomes Went if no second half follows; only a
    // paired move has toWatch and toName.
    enum Kind { Came, Went, Changed, Moved } kind;
    int watch;
    std::string name;
    bool isDirectory;
    int toWatch = -1; // a move: where it went
    std::string toName = {};
};

ChangeNotifier::ChangeNotifier() = default;

// Closing the descriptor ends its watches in the kernel, so the entries need no unwatch one by
// one.
ChangeNotifier::~ChangeNotifier() {
    if (inotify_ >= 0)
        close(inotify_);
}

ULONG ChangeNotifier::Register(HWND window, LONG events, UINT message,
                               std::span<const SHChangeNotifyEntry> entries) {
    Registration registration{window, events, message, {}, {}};
    for (const SHChangeNotifyEntry& given : entries) {
        // One malformed list refuses the whole registration; nothing has been stored or watched
        // yet, so there is nothing to undo.
        if (!IsWellFormedList(given.pidl))
            return 0;
        registration.entries.push_back(
            {.list = std::string(ItemsOf(given.pidl)), .recursive = given.fRecursive != 0});
    }
    // Taken afresh only while nobody is registered. With others present, a newer generation stored
    // here would hide from CheckStamps a mount change it has yet to apply to their watches.
    if (registrations_.empty())
        mountGeneration_ = xdg::MountTableGeneration();
    const ULONG id = nextId_++;
    // Stored before any watch is made, because watchers_ refers to entries by id and index and
    // Deregister undoes a refused registration through the same map. The entries must keep their
    // order from here on.
    Registration& added = registrations_.emplace(id, std::move(registration)).first->second;
    bool followsOne = false;
    for (std::size_t i = 0; i < added.entries.size(); ++i) {
        Entry& entry = added.entries[i];
        if (!follow(entry))
            continue;
        // An entry may have a directory that cannot be watched and still be followed by its stamp.
        // One that has neither stays in the registration as long as another entry is followed.
        const bool watched = entry.directory && watch(entry, {id, i});
        entry.followed = watched || entry.stamp;
        followsOne = followsOne || entry.followed;
        // Counted just when followed, as Deregister subtracts by the same test; the count must
        // return to zero for listenersOf to use its short way again.
        recursiveEntries_ += entry.followed && entry.recursive ? 1 : 0;
    }
    if (followsOne)
        return id;
    // Ids start at 1, so 0 can stand for refusal. The id used up here is not given out again by
    // the next call.
    Deregister(id);
    return 0;
}

// Binds the list from the desktop, the empty list being the desktop itself, and asks the folder
// for its host directory and its stamp. True means that there is something to try, not that a
// watch will succeed.
bool ChangeNotifier::follow(Entry& entry) {
    ComPtr<IShellFolder> folder = MakeCounted<DesktopFolder>();
    if (!entry.list.empty()) {
        ComPtr<IShellFolder> bound;
        if (FAILED(folder->BindToObject(ListCopy(entry.list).get(), nullptr, IID_IShellFolder,
                                        bound.putVoid())) ||
            !bound)
            return false;
        folder = std::move(bound);
    }
    auto* base = dynamic_cast<FolderBase*>(folder.get());
    if (!base)
        return false;
    entry.directory = base->listedDirectory();
    if (std::string stamp = base->listingStamp(); !stamp.empty()) {
        entry.stamp = std::move(stamp);
        // Kept so that CheckStamps can ask the same folder again without binding the list each
        // time.
        entry.folder = ComPtr<FolderBase>(base);
    }
    return entry.directory || entry.stamp;
}

bool ChangeNotifier::watch(Entry& entry, EntryRef ref) {
    // Resolved through the mount table before the stat below, which would otherwise touch a
    // directory on a mount that must not be looked at.
    const std::optional<std::string> path =
        xdg::ResolveOnLocalFileSystems(*entry.directory, *xdg::CurrentMounts());
    struct stat info;
    if (!path || stat(path->c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    if (inotify_ < 0)
        inotify_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    // Out of watches (ENOSPC), or not allowed to watch: the folder is not followed.
    const int watch = inotify_ < 0 ? -1 : inotify_add_watch(inotify_, path->c_str(), watchedEvents);
    if (watch < 0)
        return false;
    gone_.erase(watch); // a watch made again on a directory that came back
    entry.watch = watch;
    entry.watchedPath = *path;
    // Path alone does not tell whether the directory is still the same: a mount made on it keeps
    // the path and changes these two, which CheckStamps compares.
    entry.device = info.st_dev;
    entry.inode = info.st_ino;
    // inotify returns the descriptor it already has for a directory watched before, even when
    // reached by another path. So entries of several registrations, and several paths, can gather
    // under one descriptor.
    watchers_[watch].push_back(ref);
    watchOfPath_[*path] = watch;
    return true;
}

// Takes one entry off its watch, and ends the watch itself when no entry is left on it. An entry
// without a watch has -1, which finds nothing, so calling this twice does no harm.
void ChangeNotifier::unwatch(Entry& entry, EntryRef ref) {
    const int watch = std::exchange(entry.watch, -1);
    const auto found = watchers_.find(watch);
    if (found == watchers_.end())
        return;
    std::erase(found->second, ref);
    // Entries on one descriptor may have come by different paths, so this path is forgotten as
    // soon as no remaining entry uses it, even if the watch lives on.
    const bool pathStillWatched =
        std::any_of(found->second.begin(), found->second.end(), [&](const EntryRef& other) {
            const Entry* e = entryOf(other);
            return e && e->watchedPath == entry.watchedPath;
        });
    if (!pathStillWatched)
        watchOfPath_.erase(entry.watchedPath);
    if (!found->second.empty())
        return;
    watchers_.erase(found);
    gone_.erase(watch);
    // The kernel answers with IN_IGNORED for this descriptor; watchEnded finds no watchers for it
    // any more and does nothing.
    inotify_rm_watch(inotify_, watch);
}

ChangeNotifier::Entry* ChangeNotifier::entryOf(EntryRef ref) {
    const auto found = registrations_.find(ref.registration);
    return found == registrations_.end() ? nullptr : &found->second.entries.at(ref.entry);
}

bool ChangeNotifier::Deregister(ULONG id) {
    const auto found = registrations_.find(id);
    if (found == registrations_.end())
        return false;
    // The entries are unwatched while the registration is still in the map, since unwatch looks up
    // the entries that share a watch through entryOf.
    for (std::size_t i = 0; i < found->second.entries.size(); ++i) {
        unwatch(found->second.entries[i], {id, i});
        recursiveEntries_ -=
            found->second.entries[i].followed && found->second.entries[i].recursive;
    }
    registrations_.erase(found);
    return true;
}

// Gathers entry events over all reads, so that the halves of a move can meet by their cookie, and
// handles them in order at the end. An event about a watched directory itself has no name and
// forces the gathered ones out first.
void ChangeNotifier::ReadWatchEvents() {
    if (inotify_ < 0)
        return;
    std::vector<ItemEvent> events;
    std::unordered_map<std::uint32_t, std::size_t> movesByCookie; // halves waiting for the other
    // Aligned because the records are read in place through inotify_event pointers.
    alignas(inotify_event) char buffer[64 * 1024];
    for (;;) {
        const ssize_t length = read(inotify_, buffer, sizeof buffer);
        // The descriptor does not block, so an empty queue ends the loop with an error from read,
        // not with a wait.
        if (length <= 0)
            break;
        for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= length;) {
            const auto* raw = reinterpret_cast<const inotify_event*>(buffer + at);
            // A record is the header and len bytes of name padded with zeros: a 16-byte header
            // with "a.txt" padded to 16 bytes moves the position by 32. The padding is why the
            // name is cut by strnlen.
            at += static_cast<ssize_t>(sizeof(inotify_event) + raw->len);
            const std::string name =
                raw->len ? std::string(raw->name, strnlen(raw->name, raw->len)) : std::string();
            // Must come before the test for an empty name, as an overflow has no name and belongs
            // to no watch. Events were lost, so every watched folder is told as a whole; changes
            // already gathered for them are then dropped when handled.
            if (raw->mask & IN_Q_OVERFLOW) {
                queueReadAgainOfEveryWatched();
                continue;
            }
            if (name.empty()) {
                // Earlier halves of moves go first, as the events that came before this one.
                for (const auto& [cookie, index] : movesByCookie)
                    events[index].kind = ItemEvent::Went;
                movesByCookie.clear();
                // Handled before the directory event, which may drop the watchers by which these
                // changes find their folders.
                for (const ItemEvent& event : events)
                    handleItemEvent(event);
                events.clear();
                handleDirectoryEvent(raw->wd, raw->mask);
                continue;
            }
            const bool isDirectory = raw->mask & IN_ISDIR;
            const auto event = [&](ItemEvent::Kind kind) {
                return ItemEvent{
                    .kind = kind, .watch = raw->wd, .name = name, .isDirectory = isDirectory};
            };
            if (raw->mask & IN_MOVED_FROM) {
                // The index is kept, not a pointer, as the vector may grow before the other half
                // comes. The move keeps the place of its first half in the order.
                movesByCookie[raw->cookie] = events.size();
                events.push_back(event(ItemEvent::Moved));
            } else if (raw->mask & IN_MOVED_TO) {
                const auto half = movesByCookie.find(raw->cookie);
                if (half == movesByCookie.end()) {
                    // No first half is waiting: the entry came from a folder that is not watched,
                    // so here it is simply new.
                    events.push_back(event(ItemEvent::Came));
                } else {
                    events[half->second].toWatch = raw->wd;
                    events[half->second].toName = name;
                    movesByCookie.erase(half);
                }
            } else if (raw->mask & IN_CREATE) {
                events.push_back(event(ItemEvent::Came));
            } else if (raw->mask & IN_DELETE) {
                events.push_back(event(ItemEvent::Went));
            } else if (raw->mask & IN_ATTRIB) {
                events.push_back(event(ItemEvent::Changed));
            }
        }
    }
    // A move whose other half did not come left the folders followed.
    for (const auto& [cookie, index] : movesByCookie)
        events[index].kind = ItemEvent::Went;
    for (const ItemEvent& event : events)
        handleItemEvent(event);
}

// The registration's own entry on the watch wins. Failing that, a recursive entry names the
// directory through someone else's watch: a recursive entry for A hears of A\B only while some
// registration watches A\B, and gets the list of that entry.
std::optional<std::string> ChangeNotifier::listOfWatched(ULONG registration, int watch) const {
    const auto watchers = watchers_.find(watch);
    if (watchers == watchers_.end())
        return std::nullopt;
    const Registration& own = registrations_.at(registration);
    for (const EntryRef& ref : watchers->second)
        if (ref.registration == registration)
            return own.entries[ref.entry].list;
    for (const Entry& entry : own.entries) {
        if (!entry.recursive)
            continue;
        for (const EntryRef& ref : watchers->second) {
            const std::string& list = registrations_.at(ref.registration).entries[ref.entry].list;
            // Longer and starting with the entry's list means below it. The desktop's empty list
            // is thus above every other one.
            if (list.size() > entry.list.size() && list.starts_with(entry.list))
                return list;
        }
    }
    return std::nullopt;
}

std::optional<std::string> ChangeNotifier::listOfWatchedBy(HWND window, int watch) const {
    for (const auto& [id, registration] : registrations_)
        if (registration.window == window)
            if (std::optional<std::string> list = listOfWatched(id, watch))
                return list;
    return std::nullopt;
}

// Once any followed entry is recursive, every registration is a candidate, since a recursive one
// need not be among the watchers; listOfWatched then sorts out who really hears. Otherwise the
// watchers suffice, each registration once and in order of id.
std::vector<ULONG> ChangeNotifier::listenersOf(std::initializer_list<int> watches) const {
    std::vector<ULONG> listeners;
    if (recursiveEntries_ > 0) {
        for (const auto& [id, registration] : registrations_)
            listeners.push_back(id);
        return listeners;
    }
    for (const int watch : watches)
        if (const auto watchers = watchers_.find(watch); watchers != watchers_.end())
            for (const EntryRef& ref : watchers->second)
                if (std::find(listeners.begin(), listeners.end(), ref.registration) ==
                    listeners.end())
                    listeners.push_back(ref.registration);
    std::sort(listeners.begin(), listeners.end());
    return listeners;
}

void ChangeNotifier::handleItemEvent(const ItemEvent& event) {
    // Events may still be read for a watch whose entries were dropped meanwhile; nobody is left to
    // tell.
    const auto watchers = watchers_.find(event.watch);
    if (watchers == watchers_.end() || watchers->second.empty())
        return;
    // Any watcher would do, since all of them are on the same directory; the path serves just to
    // ask about the entry.
    const std::string& directory = registrations_.at(watchers->second.front().registration)
                                       .entries[watchers->second.front().entry]
                                       .watchedPath;
    if (event.kind == ItemEvent::Moved) {
        const auto to = watchers_.find(event.toWatch);
        const std::string& toDirectory = to == watchers_.end() || to->second.empty()
                                             ? directory
                                             : registrations_.at(to->second.front().registration)
                                                   .entries[to->second.front().entry]
                                                   .watchedPath;
        // Asked under the new name in the new place, as the old name is no longer there. The
        // answer serves both halves, so both items are of the same type.
        const bool isFolder = event.isDirectory || isDirectoryNow(toDirectory, event.toName);
        const std::string from = itemOf(isFolder, event.name);
        const std::string into = itemOf(isFolder, event.toName);
        for (const ULONG id : listenersOf({event.watch, event.toWatch})) {
            // A window that follows both folders, by one registration or two, hears of a move:
            // through the registration that follows where it was.
            const HWND window = registrations_.at(id).window;
            // Say a window follows A by registration 1 and B by registration 2, and x moves from A
            // to B. Registration 1 knows A and finds B through the window, so it gets the rename;
            // registration 2 does not know A but its window does, so it is skipped and the window
            // hears once.
            const std::optional<std::string> oldFolder = listOfWatched(id, event.watch);
            if (!oldFolder && listOfWatchedBy(window, event.watch))
                continue;
            std::optional<std::string> newFolder = listOfWatched(id, event.toWatch);
            if (oldFolder && !newFolder)
                newFolder = listOfWatchedBy(window, event.toWatch);
            if (oldFolder && newFolder)
                queue(id, kindFor(SHCNE_RENAMEFOLDER, SHCNE_RENAMEITEM, isFolder),
                      *oldFolder + from, *newFolder + into);
            else if (oldFolder)
                queue(id, kindFor(SHCNE_RMDIR, SHCNE_DELETE, isFolder), *oldFolder + from);
            else if (newFolder)
                queue(id, kindFor(SHCNE_MKDIR, SHCNE_CREATE, isFolder), *newFolder + into);
        }
        return;
    }
    // The folders to tell, as each listener knows the watched directory; one whose whole folder
    // will be read again is told nothing more, and costs no look at the entry.
    std::vector<std::pair<ULONG, std::string>> folders;
    for (const ULONG id : listenersOf({event.watch}))
        if (std::optional<std::string> folder = listOfWatched(id, event.watch);
            folder && !registrations_.at(id).queue.readAgain.contains(*folder))
            folders.emplace_back(id, std::move(*folder));
    if (folders.empty())
        return;
    // An entry that went is not asked, as it has no file to look at; the case below makes up for
    // that.
    const bool isFolder = event.isDirectory ||
                          (event.kind != ItemEvent::Went && isDirectoryNow(directory, event.name));
    const std::string item = itemOf(isFolder, event.name);
    for (const auto& [id, folder] : folders) {
        switch (event.kind) {
        case ItemEvent::Came:
            queue(id, kindFor(SHCNE_MKDIR, SHCNE_CREATE, isFolder), folder + item);
            break;
        case ItemEvent::Changed:
            queue(id, SHCNE_ATTRIBUTES, folder + item);
            break;
        case ItemEvent::Went:
            queue(id, kindFor(SHCNE_RMDIR, SHCNE_DELETE, isFolder), folder + item);
            // What is gone cannot be asked: an entry that was no directory may have been a link
            // to one, listed as a folder.
            if (!isFolder)
                queue(id, SHCNE_RMDIR, folder + itemOf(true, event.name));
            break;
        case ItemEvent::Moved:
            break;
        }
    }
}

// Looks up the parent path among the watched ones: for /home/u/docs, the watch on /home/u. The
// root has no directory above it, so it is left out.
bool ChangeNotifier::windowFollowsParent(ULONG registration, const Entry& entry) const {
    const auto parent = watchOfPath_.find(std::string(host::ParentPath(entry.watchedPath)));
    if (parent == watchOfPath_.end() || entry.watchedPath == "/")
        return false;
    const HWND window = registrations_.at(registration).window;
    const auto watchers = watchers_.find(parent->second);
    return watchers != watchers_.end() &&
           std::any_of(watchers->second.begin(), watchers->second.end(), [&](const EntryRef& ref) {
               return registrations_.at(ref.registration).window == window;
           });
}

void ChangeNotifier::handleDirectoryEvent(int watch, std::uint32_t mask) {
    // The kernel has ended the watch, by deletion or unmounting, and sends nothing more for it.
    if (mask & IN_IGNORED) {
        watchEnded(watch);
        return;
    }
    const auto watchers = watchers_.find(watch);
    if (watchers == watchers_.end())
        return;
    const std::vector<EntryRef> refs = watchers->second;
    if (mask & (IN_DELETE_SELF | IN_MOVE_SELF)) {
        // Gone from where it was: told to the registrations that do not hear it from the
        // directory above.
        gone_.insert(watch);
        for (const EntryRef& ref : refs)
            if (const Entry* entry = entryOf(ref);
                entry && !windowFollowsParent(ref.registration, *entry))
                queue(ref.registration, SHCNE_RMDIR, entry->list);
    } else if (mask & IN_ATTRIB) {
        // Its permissions may have changed what a listing can read.
        for (const EntryRef& ref : refs)
            if (const Entry* entry = entryOf(ref))
                queue(ref.registration, SHCNE_UPDATEDIR, entry->list);
    }
}

void ChangeNotifier::watchEnded(int descriptor) {
    const auto watchers = watchers_.find(descriptor);
    if (watchers == watchers_.end())
        return;
    // A copy, because the list is erased below and watch adds to watchers_ while the loop runs.
    const std::vector<EntryRef> refs = watchers->second;
    const bool gone = gone_.contains(descriptor);
    watchers_.erase(watchers);
    gone_.erase(descriptor);
    // Searched by descriptor, as several paths may lead to the one watch that ended.
    std::erase_if(watchOfPath_, [&](const auto& path) { return path.second == descriptor; });
    for (const EntryRef& ref : refs) {
        Entry* entry = entryOf(ref);
        if (!entry)
            continue;
        entry->watch = -1;
        if (gone)
            continue; // told already
        // A file system unmounted from under it: the directory there now is followed, and read
        // again; one that is not there any more has gone.
        if (watch(*entry, ref))
            queue(ref.registration, SHCNE_UPDATEDIR, entry->list);
        else
            queue(ref.registration, SHCNE_RMDIR, entry->list);
    }
}

// Compares stamps on each call, but resolves the watched directories again only when the mount
// table's generation has moved, since that costs a lookup and a stat for each.
void ChangeNotifier::CheckStamps() {
    for (auto& [id, registration] : registrations_)
        for (Entry& entry : registration.entries)
            if (entry.stamp)
                if (std::string stamp = entry.folder->listingStamp(); stamp != *entry.stamp) {
                    entry.stamp = std::move(stamp);
                    queue(id, SHCNE_UPDATEDIR, entry.list);
                }
    const std::uint64_t generation = xdg::MountTableGeneration();
    // Stores the new generation as it compares, so one mount change is worked through once.
    if (generation == std::exchange(mountGeneration_, generation))
        return;
    // A mount made on a watched directory, or undone under one, puts another directory there.
    for (auto& [id, registration] : registrations_)
        for (std::size_t i = 0; i < registration.entries.size(); ++i) {
            Entry& entry = registration.entries[i];
            if (!entry.directory)
                continue;
            const std::optional<std::string> path =
                xdg::ResolveOnLocalFileSystems(*entry.directory, *xdg::CurrentMounts());
            struct stat info;
            // With a disk mounted on a watched /home/u/usb, the path still matches but st_dev
            // differs, so the entry is watched anew. An entry without a watch never counts as the
            // same and gets another try.
            const bool same = path && entry.watch >= 0 && *path == entry.watchedPath &&
                              stat(path->c_str(), &info) == 0 && info.st_dev == entry.device &&
                              info.st_ino == entry.inode;
            if (same)
                continue;
            const bool wasWatched = entry.watch >= 0;
            // The old watch goes first: watch overwrites the entry's descriptor, and the reference
            // under the old one could then no longer be found.
            unwatch(entry, {id, i});
            // Told when the folder gained a watch or lost the one it had; one that was unwatched
            // and stays so has nothing to tell.
            if (watch(entry, {id, i}) || wasWatched)
                queue(id, SHCNE_UPDATEDIR, entry.list);
        }
}

void ChangeNotifier::queueReadAgainOfEveryWatched() {
    for (auto& [id, registration] : registrations_)
        for (const Entry& entry : registration.entries)
            if (entry.watch >= 0)
                queue(id, SHCNE_UPDATEDIR, entry.list);
}

// The one way into a registration's queue. A folder moves one way, from single item changes to
// being read again as a whole, and stays there until Deliver empties the queue.
void ChangeNotifier::queue(ULONG registration, LONG event, std::string first, std::string second) {
    const auto found = registrations_.find(registration);
    if (found == registrations_.end())
        return;
    Registration& r = found->second;
    // The mask filters item changes only; SHCNE_UPDATEDIR passes whatever the window asked for,
    // because it stands in for changes of any kind.
    if (isItemChange(event) && !(r.events & event))
        return;
    Queue& q = r.queue;
    const std::string folder(isItemChange(event) ? folderOf(first) : std::string_view(first));
    if (q.readAgain.contains(folder))
        return; // the reading of the whole folder tells it
    // The 16384th item change of a folder is still queued by itself; the 16385th falls through,
    // marks the folder and queues one SHCNE_UPDATEDIR. A rename counts for the folder it left.
    if (isItemChange(event) && ++q.itemChanges[folder] <= maxChangesPerFolder) {
        q.changes.push_back({event, std::move(first), std::move(second)});
        return;
    }
    q.readAgain.insert(folder);
    q.changes.push_back({SHCNE_UPDATEDIR, folder, {}});
}

bool ChangeNotifier::HasQueuedChanges() const {
    return std::any_of(registrations_.begin(), registrations_.end(),
                       [](const auto& r) { return !r.second.queue.changes.empty(); });
}

void ChangeNotifier::Deliver() {
    // Ids are gathered first because a window may register or deregister while it handles its
    // message, which would upset a walk over the map itself.
    std::vector<ULONG> ids;
    for (const auto& [id, registration] : registrations_)
        if (!registration.queue.changes.empty())
            ids.push_back(id);
    for (const ULONG id : ids) {
        const auto found = registrations_.find(id);
        if (found == registrations_.end())
            continue; // ended by the handling of an earlier message
        // Taken out whole before sending: changes queued during the handling wait for the next
        // delivery, and ending the registration does not pull the data from under the message.
        const Queue q = std::exchange(found->second.queue, Queue{});
        const HWND window = found->second.window;
        const UINT message = found->second.message;
        std::vector<ListCopy> lists;
        // Room for two lists a change, so 3 changes reserve 6. The events point into these lists,
        // so the vector must not move them by growing.
        lists.reserve(2 * q.changes.size());
        std::vector<SHChangeNotifyEvent> events;
        for (const Change& change : q.changes) {
            // An item change of a folder told as a whole after it is part of that reading.
            if (!q.readAgain.empty() && isItemChange(change.event) &&
                q.readAgain.contains(std::string(folderOf(change.first))))
                continue;
            lists.emplace_back(change.first);
            LPCITEMIDLIST first = lists.back().get();
            LPCITEMIDLIST second = nullptr;
            if (!change.second.empty()) {
                lists.emplace_back(change.second);
                second = lists.back().get();
            }
            events.push_back({change.event, first, second});
        }
        // The window gets the events' address in wParam and their count in lParam. Events and
        // lists end with this turn of the loop, so a window that needs them after handling the
        // message must copy them.
        if (!events.empty())
            SendMessage(window, message, reinterpret_cast<WPARAM>(events.data()),
                        static_cast<LPARAM>(events.size()));
    }
}

} // namespace shell

} // namespace shelltree
