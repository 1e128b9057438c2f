/*
 * Supports shell tests with calls that check their own results, byte-level handling of item ID
 * lists, and fixtures over a mapped C: drive. A list is a run of items, each starting with a
 * 16-bit size, closed by a zero size; ListBytes, CountItems and Join work on that layout directly.
 * ShellTest counts the allocator's live blocks before anything is taken and again in TearDown, so
 * a fixture has to release what it holds before the base's TearDown runs.
 */
#include "support/ShellTestSupport.h"

#include "shell/filesystem/DriveMap.h"
#include "shell/items/ShellAllocator.h"
#include "winapi/TextConv.h"

#include <cstring>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace shelltest {

// Lists came from the shell's allocator, so they go back through it and not through delete; this
// is also what keeps the live block count balanced.
void ListDeleter::operator()(ITEMIDLIST* list) const {
    IMalloc* malloc = nullptr;
    SHGetMalloc(&malloc);
    malloc->Free(list);
}

std::string ListBytes(LPCITEMIDLIST list) {
    if (!list)
        return {};
    const auto* start = reinterpret_cast<const char*>(list);
    const char* at = start;
    WORD count;
    // The size covers its own two bytes, so adding it lands on the next item: a list with one item
    // of size 6 yields 6 bytes, without the closing zero. It is read with memcpy because items may
    // start at odd addresses.
    while (std::memcpy(&count, at, sizeof count), count != 0)
        at += count;
    return std::string(start, at);
}

std::size_t CountItems(LPCITEMIDLIST list) {
    std::size_t items = 0;
    const auto* at = reinterpret_cast<const char*>(list);
    WORD count;
    // Null and an empty list both count as zero items.
    while (at && (std::memcpy(&count, at, sizeof count), count != 0)) {
        at += count;
        ++items;
    }
    return items;
}

ComPtr<IShellFolder> Desktop() {
    ComPtr<IShellFolder> desktop;
    EXPECT_EQ(SHGetDesktopFolder(desktop.put()), S_OK);
    return desktop;
}

Parsed ParseWide(IShellFolder* folder, std::u16string wide) {
    LPITEMIDLIST list = reinterpret_cast<LPITEMIDLIST>(0x1); // must be overwritten
    ULONG eaten = 0;
    const HRESULT status =
        folder->ParseDisplayName(nullptr, nullptr, wide.data(), &eaten, &list, nullptr);
    return {status, List(list)};
}

Parsed Parse(IShellFolder* folder, std::string_view ansiPath) {
    return ParseWide(folder, AnsiToWide(ansiPath));
}

ComPtr<IShellFolder> Bind(IShellFolder* folder, LPCITEMIDLIST list) {
    ComPtr<IShellFolder> bound;
    const HRESULT status = folder->BindToObject(list, nullptr, IID_IShellFolder, bound.putVoid());
    EXPECT_EQ(SUCCEEDED(status), bound != nullptr);
    return bound;
}

Listing Enumerate(IShellFolder* folder, SHCONTF flags) {
    Listing listing;
    ComPtr<IEnumIDList> enumerator;
    listing.status = folder->EnumObjects(nullptr, flags, enumerator.put());
    if (FAILED(listing.status)) {
        EXPECT_EQ(enumerator, nullptr);
        return listing;
    }
    LPITEMIDLIST item = nullptr;
    ULONG fetched = 0;
    while (enumerator->Next(1, &item, &fetched) == S_OK) {
        EXPECT_EQ(fetched, 1u);
        EXPECT_EQ(CountItems(item), 1u);
        listing.items.emplace_back(item);
    }
    return listing;
}

std::string DisplayName(IShellFolder* folder, LPCITEMIDLIST list, SHGDNF flags) {
    STRRET name;
    // The junk fill makes an unset type or a missing terminator visible instead of letting it read
    // as zero.
    std::memset(&name, 0xCC, sizeof name);
    if (FAILED(folder->GetDisplayNameOf(list, flags, &name)))
        return "<failed>";
    switch (name.uType) {
    case STRRET_OFFSET:
        return reinterpret_cast<const char*>(list) + name.uOffset;
    case STRRET_CSTR:
        EXPECT_NE(std::memchr(name.cStr, 0, sizeof name.cStr), nullptr);
        return name.cStr;
    case STRRET_WSTR: {
        // Only a text too long for the record comes wide.
        const std::optional<std::string> text = WideToAnsi(name.pOleStr);
        IMalloc* malloc = nullptr;
        SHGetMalloc(&malloc);
        malloc->Free(name.pOleStr);
        EXPECT_TRUE(text && text->size() >= MAX_PATH) << (text ? *text : "<no ANSI form>");
        return text.value_or("<no ANSI form>");
    }
    default:
        return "<unknown STRRET>";
    }
}

SFGAOF Attributes(IShellFolder* folder, LPCITEMIDLIST list, SFGAOF asked) {
    SFGAOF attributes = asked;
    EXPECT_EQ(folder->GetAttributesOf(1, &list, &attributes), S_OK);
    return attributes;
}

std::vector<std::string> Names(IShellFolder* folder, const std::vector<List>& items) {
    std::vector<std::string> names;
    for (const List& item : items)
        names.push_back(DisplayName(folder, item.get()));
    return names;
}

std::string PathOf(LPCITEMIDLIST list) {
    char buffer[MAX_PATH + 1 + 16];
    std::memset(buffer, '#', sizeof buffer);
    const BOOL found = SHGetPathFromIDListA(list, buffer);
    for (std::size_t i = MAX_PATH + 1; i < sizeof buffer; ++i)
        EXPECT_EQ(buffer[i], '#') << "written past the buffer";
    EXPECT_NE(std::memchr(buffer, 0, MAX_PATH + 1), nullptr);
    if (!found) {
        EXPECT_EQ(buffer[0], '\0');
        return "<none>";
    }
    return buffer;
}

List Join(LPCITEMIDLIST head, LPCITEMIDLIST tail) {
    // Neither part brings its terminator along, so the items run on without a gap; a null part
    // adds nothing. Parts of 6 and 10 bytes take an 18-byte block, the last two bytes being the
    // new terminator.
    const std::string bytes = ListBytes(head) + ListBytes(tail);
    IMalloc* malloc = nullptr;
    SHGetMalloc(&malloc);
    auto* joined = static_cast<char*>(malloc->Alloc(bytes.size() + 2));
    std::memcpy(joined, bytes.data(), bytes.size());
    joined[bytes.size()] = joined[bytes.size() + 1] = 0;
    return List(reinterpret_cast<ITEMIDLIST*>(joined));
}

bool RunUnprivileged(bool (*check)(const std::string&), const std::string& argument) {
    // The check runs in a child because giving up root cannot be undone, and the test process must
    // keep its rights. A gtest failure recorded in the child is lost with it, so check has to
    // report through its return value.
    const pid_t child = fork();
    if (child == 0) {
        // Root reads every folder; a check of access rights means something only without it.
        if (geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
            _exit(2);
        // _exit leaves out the exit handlers and buffered output the child inherited from the test
        // process, which would otherwise run or be written twice.
        _exit(check(argument) ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Only a normal exit with 0 is a pass: a failed check (1), rights that could not be dropped
    // (2) and death by a signal all give false.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void ShellTest::SetUp() {
    // Counted before the desktop is fetched, so blocks taken from here on are part of the balance.
    liveBlocksAtStart_ = shell::AllocatorLiveBlocks();
    shell::MapDrive('C', tree.Root());
    desktop = Desktop();
}

void ShellTest::TearDown() {
    // TearDown runs before members are destroyed, so the desktop is let go by hand ahead of the
    // count.
    desktop.reset();
    shell::ResetDriveMap();
    EXPECT_EQ(shell::AllocatorLiveBlocks(), liveBlocksAtStart_) << "item ID lists leaked";
}

void DriveFolderTest::SetUp() {
    // The base comes first: it maps C: and fetches the desktop that the parse below needs.
    ShellTest::SetUp();
    drive = Parse(desktop.get(), "C:\\").list;
    folder = Bind(desktop.get(), drive.get());
    // A fatal failure in SetUp skips the test body, so tests can use folder without checking it.
    ASSERT_TRUE(folder);
}

void DriveFolderTest::TearDown() {
    // Both go before the base's TearDown counts blocks; a drive list still held then would be
    // reported as a leak.
    folder.reset();
    drive.reset();
    ShellTest::TearDown();
}

} // namespace shelltest
