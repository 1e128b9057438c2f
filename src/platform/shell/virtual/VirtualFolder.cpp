/*
 * Implements what the virtual folders have in common: a derived class reads its entries, and this
 * code turns them into shell items and answers questions about those items. An item holds only a
 * kind byte and a key, so each question goes through find, which looks the key up in a table of
 * entries. Tables are immutable apart from their notes of missing keys and are shared between
 * folder objects through a process-wide cache indexed by sourceKey. A listing always reads the
 * source again and replaces the cached table.
 */
#include "shell/virtual/VirtualFolder.h"

#include "shell/filesystem/FileSystemFolder.h"
#include "shell/filesystem/HostProbes.h"
#include "shell/folder/DisplayNameFlags.h"
#include "shell/folder/StrRetText.h"
#include "shell/host/FileStamp.h"
#include "shell/icons/UserFolderIcons.h"
#include "shell/items/ItemParseNames.h"
#include "shell/names/NameOrder.h"

#include <map>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

namespace shelltree {

namespace shell {

// The entries of one reading, each key once, and where each key is.
struct VirtualEntryTable {
    std::vector<VirtualEntry> entries;
    // Holds indexes into entries, so entries must not be reordered or erased once the table is
    // built.
    std::unordered_map<std::string, std::size_t> byKey;

    // Keys asked for since the last listing that a reading did not find: asking again reads
    // nothing, so that sorting items whose entries have gone costs no reading per comparison.
    bool isKnownMissing(const std::string& key) const {
        std::lock_guard lock(missingMutex);
        return missing.contains(key);
    }
    void noteMissing(std::string key) const {
        std::lock_guard lock(missingMutex);
        missing.insert(std::move(key));
    }
    // A reading made for one missing item keeps knowing the others.
    void keepMissingOf(const VirtualEntryTable& before) const {
        // Copies under the other table's lock and merges under its own, never holding both, so two
        // tables merging from each other cannot deadlock.
        std::unordered_set<std::string> known;
        {
            std::lock_guard lock(before.missingMutex);
            known = before.missing;
        }
        std::lock_guard lock(missingMutex);
        missing.merge(known);
    }

private:
    // Mutable because tables are handed out as const; the lock is needed because several folder
    // objects may hold the same table.
    mutable std::mutex missingMutex;
    mutable std::unordered_set<std::string> missing;
};

namespace {

// Items whose key would not fit a 16-bit count are left out.
constexpr std::size_t maxKeyBytes = 0xFFFF - sizeof(WORD) - 1;
// Sources are few; the bound only matters when the environment keeps pointing elsewhere.
constexpr std::size_t maxCachedSources = 64;

// The largest key is 65535 - 2 - 1 = 65532 bytes, leaving room for the count and the kind byte.
// The emplace runs last in the condition, so a rejected key never enters the map, and it records
// the index the entry is about to take in the push_back.
std::shared_ptr<const VirtualEntryTable> makeTable(std::vector<VirtualEntry> entries) {
    auto table = std::make_shared<VirtualEntryTable>();
    table->entries.reserve(entries.size());
    for (VirtualEntry& entry : entries) {
        // The first of two entries with one key wins; the other could never be told apart.
        if (entry.key.empty() || entry.key.size() > maxKeyBytes ||
            !table->byKey.emplace(entry.key, table->entries.size()).second)
            continue;
        table->entries.push_back(std::move(entry));
    }
    return table;
}

class TableCache {
public:
    // Hands out a share of the table, so a caller's copy survives a later put or a clearing of the
    // cache.
    std::shared_ptr<const VirtualEntryTable> get(const std::string& source) {
        std::lock_guard lock(mutex_);
        const auto found = tables_.find(source);
        return found == tables_.end() ? nullptr : found->second;
    }
    void put(const std::string& source, std::shared_ptr<const VirtualEntryTable> table) {
        std::lock_guard lock(mutex_);
        // With 64 sources held, a 65th empties the whole cache first, while replacing a known
        // source does not. Folders keep the tables they already hold.
        if (tables_.size() >= maxCachedSources && !tables_.contains(source))
            tables_.clear();
        tables_[source] = std::move(table);
    }

private:
    std::mutex mutex_;
    std::map<std::string, std::shared_ptr<const VirtualEntryTable>> tables_;
};

TableCache& tableCache() {
    static TableCache cache;
    return cache;
}

} // namespace

void SetFolderIcons(VirtualEntry& entry) {
    if (entry.hostPath)
        if (std::optional<IconName> own = UserFolderIcon(*entry.hostPath)) {
            entry.icon = std::move(*own);
            // An empty openIcon makes IconOfItem use the same icon for the open folder.
            entry.openIcon.clear();
            return;
        }
    entry.icon = {"folder", "folder"};
    entry.openIcon = "folder-open";
}

HRESULT VirtualFolder::QueryInterface(REFIID riid, void** ppv) {
    // The pointer stored is a VirtualFolder*, so the caller must cast it back to that type and not
    // to an interface.
    if (ppv && riid == IID_VirtualFolder) {
        AddRef();
        *ppv = this;
        return S_OK;
    }
    return FolderBase::QueryInterface(riid, ppv);
}

HRESULT VirtualFolder::ParsePath(std::string_view path, LPITEMIDLIST* list) {
    *list = nullptr;
    const std::optional<std::string> data = ItemDataOfParseName(path);
    std::string item;
    if (!data || !AppendItem(item, *data))
        return HRESULT_FROM_WIN32(ERROR_INVALID_NAME);
    // A well-formed name is not enough: the entry must exist, which may cost a reading of the
    // source.
    if (!find(ItemBytesOf(item)))
        return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    *list = NewList(item);
    return *list ? S_OK : E_OUTOFMEMORY;
}

// The new table starts with no missing keys, so after a listing each lost item may cause one more
// reading.
std::shared_ptr<const VirtualEntryTable> VirtualFolder::refreshedTable() {
    table_ = makeTable(readEntries());
    tableCache().put(sourceKey(), table_);
    return table_;
}

HRESULT VirtualFolder::ListItems(SHCONTF flags, std::string& items) {
    for (const VirtualEntry& entry : refreshedTable()->entries) {
        if (!(flags & (entry.isFolder ? SHCONTF_FOLDERS : SHCONTF_NONFOLDERS)) ||
            (entry.hidden && !(flags & SHCONTF_INCLUDEHIDDEN)))
            continue;
        // Item data is the kind byte followed by the key, so a key of 3 bytes gives 4 bytes of
        // data; keyOf undoes this.
        std::string data(1, static_cast<char>(itemKind_));
        data += entry.key;
        AppendItem(items, data);
    }
    return S_OK;
}

std::optional<std::string_view> VirtualFolder::keyOf(ItemBytes item) const {
    const std::string_view data = ItemData(item);
    // Two bytes is the least possible, as makeTable admits no empty key. The result points into
    // the item's own bytes and must not outlive them.
    if (data.size() < 2 || static_cast<BYTE>(data[0]) != itemKind_)
        return std::nullopt;
    return data.substr(1);
}

// Tries the cheapest source first: the table at hand, then a newer one from the cache, then a
// fresh reading. Returns null for an item of another kind or one whose entry is not found.
std::shared_ptr<const VirtualEntry> VirtualFolder::find(ItemBytes item) {
    const std::optional<std::string_view> key = keyOf(item);
    if (!key)
        return nullptr;
    if (!table_)
        table_ = tableCache().get(sourceKey());
    // Set when this call has itself read the source, so that a key not found is not read for a
    // second time.
    bool fresh = false;
    if (!table_) {
        refreshedTable();
        fresh = true;
    }
    const std::string wanted(*key);
    auto found = table_->byKey.find(wanted);
    // Another folder object may have listed the entries since.
    if (found == table_->byKey.end() && !fresh) {
        if (std::shared_ptr<const VirtualEntryTable> latest = tableCache().get(sourceKey());
            latest && latest != table_) {
            table_ = std::move(latest);
            found = table_->byKey.find(wanted);
        }
    }
    // An item made since the entries were last read, or by another process.
    if (found == table_->byKey.end() && !table_->isKnownMissing(wanted)) {
        if (!fresh) {
            const std::shared_ptr<const VirtualEntryTable> before = table_;
            refreshedTable();
            // Without this, looking up two vanished items in turn would discard each other's note
            // and read the source every time.
            table_->keepMissingOf(*before);
            found = table_->byKey.find(wanted);
        }
        if (found == table_->byKey.end())
            table_->noteMissing(wanted);
    }
    if (found == table_->byKey.end())
        return nullptr;
    // Shares the table, so the entry outlives a later reading.
    return std::shared_ptr<const VirtualEntry>(table_, &table_->entries[found->second]);
}

HRESULT VirtualFolder::bindEntry(const VirtualEntry& entry, ComPtr<IShellFolder>& folder) {
    if (!entry.isFolder || !entry.hostPath)
        return E_INVALIDARG;
    folder = MakeCounted<FileSystemFolder>(*entry.hostPath);
    return S_OK;
}

// Resolves the item first, then leaves the opening to the virtual bindEntry, which derived folders
// override for entries without a host path.
HRESULT VirtualFolder::bindItem(ItemBytes item, ComPtr<IShellFolder>& folder) {
    const std::shared_ptr<const VirtualEntry> entry = find(item);
    if (!entry)
        return E_INVALIDARG;
    return bindEntry(*entry, folder);
}

// Folders come first, then names decide, then keys. An item whose entry has gone counts as a
// non-folder and is compared by its key in place of a name.
std::optional<int> VirtualFolder::compareItems(ItemBytes a, ItemBytes b) {
    const std::optional<std::string_view> keyA = keyOf(a);
    const std::optional<std::string_view> keyB = keyOf(b);
    if (!keyA || !keyB)
        return std::nullopt;
    // An item whose entry has gone still has a place in the order: by its key.
    const std::shared_ptr<const VirtualEntry> entryA = find(a);
    const std::shared_ptr<const VirtualEntry> entryB = find(b);
    const bool folderA = entryA && entryA->isFolder;
    const bool folderB = entryB && entryB->isFolder;
    if (folderA != folderB)
        return folderA ? -1 : 1;
    if (const int order =
            CompareNames(entryA ? entryA->name : *keyA, entryB ? entryB->name : *keyB))
        return order;
    // Two entries may share a name; comparing keys keeps them distinct, so only items with the
    // same key are equal.
    return keyA->compare(*keyB);
}

std::optional<SFGAOF> VirtualFolder::attributesOfItem(ItemBytes item, SFGAOF asked) {
    const std::shared_ptr<const VirtualEntry> entry = find(item);
    if (!entry)
        return std::nullopt;
    SFGAOF attributes = entry->readOnly ? SFGAO_READONLY : 0;
    if (entry->hidden)
        attributes |= SFGAO_HIDDEN;
    if (entry->hostPath)
        attributes |= SFGAO_FILESYSTEM;
    if (entry->isFolder) {
        attributes |= SFGAO_FOLDER;
        if (entry->hostPath)
            attributes |= SFGAO_FILESYSANCESTOR;
        // A folder on the network might have subfolders; asking would cost a round trip.
        if ((asked & SFGAO_HASSUBFOLDER) &&
            (!entry->hostPath || entry->onNetwork || DirectoryHasSubdirectory(*entry->hostPath)))
            attributes |= SFGAO_HASSUBFOLDER;
    }
    // Attributes are gathered regardless of what was asked and masked here; only the subfolder
    // probe is skipped when not asked for, since it reads the directory.
    return attributes & asked;
}

HRESULT VirtualFolder::displayNameOfItem(ItemBytes item, SHGDNF flags, STRRET* name) {
    const std::shared_ptr<const VirtualEntry> entry = find(item);
    if (!entry)
        return E_INVALIDARG;
    if (AsksForParseName(flags))
        return SetStrRetWhole(name, ParseNameOfItem(item));
    SetStrRetText(name, entry->name);
    return S_OK;
}

std::optional<IconName> VirtualFolder::IconOfItem(ItemBytes item, bool open) {
    const std::shared_ptr<const VirtualEntry> entry = find(item);
    if (!entry)
        return std::nullopt;
    // The open icon is a bare theme name, so it borrows the closed icon's fallback.
    if (open && !entry->openIcon.empty())
        return IconName{entry->openIcon, entry->icon.fallback};
    return entry->icon;
}

// Suits folders backed by files; one whose source has no stamp overrides this, as the network
// folder does.
std::string VirtualFolder::listingStamp() {
    return host::StampsText(sourceFiles());
}

std::optional<std::string> VirtualFolder::HostPathOfItem(ItemBytes item) {
    const std::shared_ptr<const VirtualEntry> entry = find(item);
    // Empty both for an item that is not found and for an entry with no host path.
    return entry ? entry->hostPath : std::nullopt;
}

} // namespace shell

} // namespace shelltree
