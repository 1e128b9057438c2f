/*
 * Answers the shell's entry points from tables that a test fills through the Script functions.
 * Paths and icons are looked up by the items of a list, attributes and host paths by path text
 * without its final backslash, and whatever has no entry gets the call's failure value. Change
 * registrations are kept by id, and Notify sends each one the changes it follows. OnFakeNamespace
 * checks at the end of a test that lists went back to the right allocator and that the real
 * namespace was not called.
 */
#include "support/FakeNamespace.h"

#include "shell/RealNamespace.h"
#include "shell/items/ItemIdList.h"
#include "winapi/FileApi.h"
#include "winapi/TextConv.h"

#include <algorithm>
#include <cstring>

namespace shelltree {

namespace support {
namespace {

// "C:\Docs\" and "C:\Docs" name one directory; "C:\" keeps its backslash.
std::string withoutFinalBackslash(std::string path) {
    if (path.size() > 3 && path.back() == '\\')
        path.pop_back();
    return path;
}

// The run of named items a path of names spells.
std::string namedItems(std::string_view path) {
    std::string items;
    for (const ItemBytes& item : NamedItems(path))
        items.append(item.begin(), item.end());
    return items;
}

// The run of a list's items but the last.
std::string_view parentItems(LPCITEMIDLIST list) {
    // An empty list has no last item to drop; without the test for 0, count - 1 would wrap round
    // to the largest size_t.
    const std::size_t count = shell::ItemCount(list);
    return shell::FirstItems(list, count == 0 ? 0 : count - 1);
}

} // namespace

// Until a test scripts others, the image lists are the addresses of two tags, which gives two
// handles that differ and are not null.
FakeNamespace::FakeNamespace()
    : FSmallList(reinterpret_cast<HIMAGELIST>(&FListTags[0])),
      FLargeList(reinterpret_cast<HIMAGELIST>(&FListTags[1])) {
    // The desktop is the root, so its list has no items.
    FSpecialFolders[CSIDL_DESKTOP] = {};
}

FakeNamespace::Items FakeNamespace::itemsOf(const std::string& itemPath) const {
    // Widens the path byte by byte, which is right for ASCII names only.
    std::optional<Items> items =
        FDesktop->ItemsOfPath(std::u16string(itemPath.begin(), itemPath.end()));
    // ADD_FAILURE marks the test as failed but lets it run on, so the caller still gets a value,
    // the empty items.
    if (!items)
        ADD_FAILURE() << "the fake desktop holds no item " << itemPath;
    return items.value_or(Items());
}

// Without a path the folder is taken out of the table, and asking for it then fails with
// ERROR_PATH_NOT_FOUND.
void FakeNamespace::ScriptSpecialFolder(int csidl, std::optional<std::string> itemPath) {
    if (itemPath)
        FSpecialFolders[csidl] = itemsOf(*itemPath);
    else
        FSpecialFolders.erase(csidl);
}

void FakeNamespace::ScriptPath(const std::string& itemPath, std::string path) {
    FPaths[itemsOf(itemPath)] = std::move(path);
}

void FakeNamespace::ScriptIcon(const std::string& itemPath, IconScript icon) {
    FIcons[itemsOf(itemPath)] = icon;
}

void FakeNamespace::ScriptImageLists(HIMAGELIST small, HIMAGELIST large) {
    FSmallList = small;
    FLargeList = large;
}

void FakeNamespace::ScriptFileAttributes(const std::string& path, DWORD attributes) {
    // Stored without the final backslash, as GetFileAttributes looks it up, so "C:\Docs\" and
    // "C:\Docs" share one entry.
    FAttributes[withoutFinalBackslash(path)] = attributes;
}

void FakeNamespace::ScriptHostPath(const std::string& path, std::string hostPath) {
    FHostPaths[withoutFinalBackslash(path)] = std::move(hostPath);
}

// The caller gets a reference of its own and must release it; the fake keeps the one it holds.
HRESULT FakeNamespace::GetMalloc(IMalloc** ppMalloc) {
    *ppMalloc = ComPtr<IMalloc>(FAllocator.get()).detach();
    return S_OK;
}

HRESULT FakeNamespace::GetDesktopFolder(IShellFolder** ppshf) {
    *ppshf = ComPtr<IShellFolder>(FDesktop.get()).detach();
    return S_OK;
}

HRESULT FakeNamespace::GetSpecialFolderLocation(HWND, int csidl, LPITEMIDLIST* ppidl) {
    const auto located = FSpecialFolders.find(csidl);
    if (located == FSpecialFolders.end())
        return HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
    *ppidl = AllocateList(located->second);
    return *ppidl ? S_OK : E_OUTOFMEMORY;
}

BOOL FakeNamespace::GetPathFromIDList(LPCITEMIDLIST pidl, LPSTR pszPath) {
    const auto scripted = FPaths.find(ListItems(pidl));
    if (scripted == FPaths.end() || scripted->second.size() > static_cast<std::size_t>(MAX_PATH))
        return FALSE;
    std::memcpy(pszPath, scripted->second.c_str(), scripted->second.size() + 1);
    return TRUE;
}

BOOL FakeNamespace::GetPathFromIDListEx(LPCITEMIDLIST pidl, LPWSTR pszPath, DWORD cchPath,
                                        GPFIDL_FLAGS) {
    const auto scripted = FPaths.find(ListItems(pidl));
    const std::u16string wide =
        scripted == FPaths.end() ? std::u16string() : AnsiToWide(scripted->second);
    // cchPath includes the terminator: with 260, a path of 259 units fits and one of 260 is
    // refused.
    if (scripted == FPaths.end() || wide.size() >= cchPath)
        return FALSE;
    std::copy(wide.begin(), wide.end(), pszPath);
    pszPath[wide.size()] = u'\0';
    return TRUE;
}

DWORD_PTR FakeNamespace::GetFileInfo(LPCSTR pszPath, DWORD, SHFILEINFOA* psfi, UINT, UINT uFlags) {
    // With SHGFI_PIDL the pszPath argument is really an item list, hence the cast below. Without
    // that flag it would be text, so such a call is turned away first.
    if (!(uFlags & SHGFI_PIDL) || !(uFlags & SHGFI_SYSICONINDEX))
        return 0;
    const auto scripted = FIcons.find(ListItems(reinterpret_cast<LPCITEMIDLIST>(pszPath)));
    if (scripted == FIcons.end())
        return 0;
    if (psfi)
        psfi->iIcon = uFlags & SHGFI_OPENICON ? scripted->second.openIndex : scripted->second.index;
    // The result is the image list's handle rather than a plain success flag, so a caller that
    // passes no psfi still learns the list.
    return reinterpret_cast<DWORD_PTR>(ImageList(uFlags & SHGFI_SMALLICON));
}

DWORD FakeNamespace::GetFileAttributes(LPCSTR lpFileName) {
    // Added before the lookup, so paths without an entry count too.
    FAttributeTextAsked += std::strlen(lpFileName);
    const auto scripted = FAttributes.find(withoutFinalBackslash(lpFileName));
    return scripted == FAttributes.end() ? INVALID_FILE_ATTRIBUTES : scripted->second;
}

BOOL FakeNamespace::GetHostPathName(LPCSTR lpszPath, std::string& hostPath) {
    const auto scripted = FHostPaths.find(withoutFinalBackslash(lpszPath));
    if (scripted == FHostPaths.end())
        return FALSE;
    hostPath = scripted->second;
    return TRUE;
}

ULONG FakeNamespace::ChangeNotifyRegister(HWND hwnd, LONG fEvents, UINT wMsg, int cEntries,
                                          const SHChangeNotifyEntry* pshcne) {
    Registration registration{hwnd, fEvents, wMsg, {}};
    bool followsOne = false;
    for (int i = 0; i < cEntries; ++i) {
        std::string list(shell::ItemsOf(pshcne[i].pidl));
        followsOne =
            followsOne || std::find(FRefused.begin(), FRefused.end(), list) == FRefused.end();
        registration.entries.emplace_back(std::move(list), pshcne[i].fRecursive != FALSE);
    }
    // Gives 0 only when no entry can be followed, which includes a call with no entries. One entry
    // that can be followed is enough, and the refused ones are then stored beside it.
    if (!followsOne)
        return 0;
    const ULONG id = FNextRegistration++;
    FRegistrations.emplace(id, std::move(registration));
    return id;
}

BOOL FakeNamespace::ChangeNotifyDeregister(ULONG ulID) {
    return FRegistrations.erase(ulID) ? TRUE : FALSE;
}

void FakeNamespace::RefuseToFollow(const std::string& itemPath) {
    FRefused.push_back(namedItems(itemPath));
}

// A changed item matches when its parent or the item itself is followed; an updated folder stands
// for itself. With C:\A followed, a new C:\A\b matches, but a new C:\A\b\c does so only when the
// entry is recursive. The prefix test works on item bytes, and as each item begins with its size,
// a folder A is no prefix of a folder AB.
bool FakeNamespace::follows(const Registration& registration, LPCITEMIDLIST list, bool asFolder) {
    const std::string_view items = shell::ItemsOf(list);
    const std::string_view folder = asFolder ? items : parentItems(list);
    for (const auto& [followed, recursive] : registration.entries)
        if (followed == folder || (!asFolder && followed == items) ||
            (recursive && folder.starts_with(followed)))
            return true;
    return false;
}

void FakeNamespace::Notify(const std::vector<Change>& changes) {
    // Owns the lists of one change. The events sent below hold bare pointers into these copies, so
    // the vector is filled before any pointer is taken and outlives the last message.
    struct Lists {
        LONG event;
        shell::ListCopy first;
        std::optional<shell::ListCopy> second;
    };
    std::vector<Lists> lists;
    for (const Change& change : changes) {
        std::optional<shell::ListCopy> second;
        if (!change.newPath.empty())
            second.emplace(namedItems(change.newPath));
        lists.push_back({change.event, shell::ListCopy(namedItems(change.path)), second});
    }
    // A window may register or deregister while it handles its message, which could upset a loop
    // over the map itself. So the ids are copied first and looked up again one by one: a
    // registration dropped meanwhile is skipped, and one added meanwhile gets nothing from this
    // call.
    std::vector<ULONG> ids;
    for (const auto& [id, registration] : FRegistrations)
        ids.push_back(id);
    for (const ULONG id : ids) {
        const auto found = FRegistrations.find(id);
        if (found == FRegistrations.end())
            continue;
        const Registration registration = found->second;
        std::vector<SHChangeNotifyEvent> events;
        for (const Lists& change : lists) {
            const bool asFolder = change.event == SHCNE_UPDATEDIR;
            // A rename matches by its old or its new place, so a move from C:\A to C:\B reaches a
            // follower of either folder.
            const bool named =
                follows(registration, change.first.get(), asFolder) ||
                (change.second && follows(registration, change.second->get(), false));
            if (named && (registration.events & change.event))
                events.push_back({change.event, change.first.get(),
                                  change.second ? change.second->get() : nullptr});
        }
        // All changes of one call that a registration follows arrive as a single message, in the
        // layout that ChangeLog::WindowProc reads. With none to report, no message is sent.
        if (!events.empty())
            SendMessage(registration.window, registration.message,
                        reinterpret_cast<WPARAM>(events.data()),
                        static_cast<LPARAM>(events.size()));
    }
}

// Lists one name per entry, so a folder followed by two registrations appears twice. Sorting keeps
// the result independent of the order in which they were made.
std::vector<std::string> FakeNamespace::FollowedFolders() const {
    std::vector<std::string> folders;
    for (const auto& [id, registration] : FRegistrations)
        for (const auto& [items, recursive] : registration.entries)
            folders.push_back(ItemNames(shell::ListCopy(items).get()));
    std::sort(folders.begin(), folders.end());
    return folders;
}

// Notes the count at the start, because calls made before this object existed must not fail the
// test.
OnFakeNamespace::OnFakeNamespace() : FRealCallsAtStart(shell::RealEntryPointCalls()) {}

OnFakeNamespace::~OnFakeNamespace() {
    // Every block of the fake comes from the process's allocator: one that the fake still counts
    // but that is no longer alive there went back to it directly.
    const auto keptByTheFake = static_cast<std::ptrdiff_t>(FNamespace.Allocator().LiveBlocks());
    // If the fake counts 3 blocks as alive and the process holds only 1 more than at the start, 2
    // were freed past the fake. Both limits at 0 matter: the process may hold fewer blocks than at
    // the start, or more than the fake knows of, and neither may give a negative count that would
    // cancel out misrouted frees.
    const std::ptrdiff_t freedElsewhere = std::max<std::ptrdiff_t>(
        keptByTheFake - std::max<std::ptrdiff_t>(BlocksKeptSinceStart(), 0), 0);
    EXPECT_EQ(FNamespace.Allocator().MisroutedFrees() + freedElsewhere, 0)
        << "lists freed into the wrong allocator";
    EXPECT_EQ(shell::RealEntryPointCalls(), FRealCallsAtStart) << "the real namespace was asked";
}

} // namespace support

} // namespace shelltree
