/*
 * Answers the shell folder interface from a tree of children held in memory, which a test builds
 * and alters. Each interface method passes through enter, which counts the call and may cut it
 * short with a forced status before any output is written. Otherwise the answer is worked out from
 * the children, unless a scripted name or attribute reply takes its place. Incoming lists are
 * matched to children by item bytes and incoming paths by name, so a child's item and name have to
 * change together. What a caller asked for is recorded before enter, so that a forced failure can
 * still be examined.
 */
#include "support/FakeShellFolder.h"

#include "shell/items/ItemIdList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace shelltree {

namespace support {
namespace {

// Copies the bytes out of the list, so that the record of the last comparison stays readable after
// the caller has freed its lists.
ItemBytes firstItem(LPCITEMIDLIST pidl) {
    const shell::ItemBytes first = shell::FirstItem(pidl);
    return ItemBytes(first.begin(), first.end());
}

// Fake names are ASCII, so each byte widens to one code unit.
std::u16string widen(const std::string& text) {
    return std::u16string(text.begin(), text.end());
}

} // namespace

NameReply NameReply::Wide(std::u16string text) {
    NameReply reply;
    reply.kind = STRRET_WSTR;
    reply.wide = std::move(text);
    return reply;
}

NameReply NameReply::Offset(UINT offset) {
    NameReply reply;
    reply.kind = STRRET_OFFSET;
    reply.offset = offset;
    return reply;
}

NameReply NameReply::CString(std::string text) {
    NameReply reply;
    reply.kind = STRRET_CSTR;
    reply.text = std::move(text);
    return reply;
}

// Sets the kind alone. For a kind that the switch in GetDisplayNameOf does not handle, the caller
// gets that kind and an otherwise zeroed record.
NameReply NameReply::Kind(UINT kind) {
    NameReply reply;
    reply.kind = kind;
    return reply;
}

ComPtr<FakeShellFolder> FakeShellFolder::Create() {
    return ComPtr<FakeShellFolder>::adopt(new FakeShellFolder);
}

FakeShellFolder& FakeShellFolder::AddFolder(const std::string& name, ChildOptions options) {
    ComPtr<FakeShellFolder> folder = Create();
    // Taken before the move below, which leaves the local pointer empty.
    FakeShellFolder& result = *folder;
    FChildren.push_back({NamedItem(name), name, std::move(folder), options.hidden});
    return result;
}

void FakeShellFolder::AddFile(const std::string& name, ChildOptions options) {
    // The null folder is what makes the child a file for enumeration, binding, attributes and path
    // parsing.
    FChildren.push_back({NamedItem(name), name, nullptr, options.hidden});
}

// The child gets an empty name, which childNamed skips, so no parsed path leads to it; it is
// reached by enumeration or by its item bytes. With a null folder it counts as a file.
void FakeShellFolder::AddItem(ItemBytes item, ComPtr<FakeShellFolder> folder,
                              ChildOptions options) {
    FChildren.push_back({std::move(item), std::string(), std::move(folder), options.hidden});
}

// Gives the first child of exactly this name. If there is none, the test is marked as failed but
// runs on, so callers must check for null. The pointer leads into FChildren and is good only until
// a child is added or removed.
FakeShellFolder::Child* FakeShellFolder::scriptedChild(const std::string& name) {
    for (Child& child : FChildren)
        if (child.name == name)
            return &child;
    ADD_FAILURE() << "the fake folder holds no child " << name;
    return nullptr;
}

void FakeShellFolder::RemoveChild(const std::string& name) {
    // The distance from the start of the storage is the child's index: the third child lies 2 from
    // data(), so begin() + 2 is erased.
    if (const Child* child = scriptedChild(name))
        FChildren.erase(FChildren.begin() + (child - FChildren.data()));
}

void FakeShellFolder::RenameChild(const std::string& name, const std::string& newName) {
    if (Child* child = scriptedChild(name)) {
        child->name = newName;
        // The item follows the name, so lists made under the old name no longer match this child;
        // its folder and hidden flag stay as they were.
        child->item = NamedItem(newName);
    }
}

FakeShellFolder& FakeShellFolder::Folder(const std::string& name) {
    Child* child = scriptedChild(name);
    if (child && child->folder)
        return *child->folder;
    ADD_FAILURE() << name << " is no folder of the fake";
    return *this; // the test has failed; what it builds next goes somewhere harmless
}

// Holds for every later call of op until another status replaces it. Even a forced S_OK skips the
// method's work and leaves its outputs unwritten.
void FakeShellFolder::ForceStatus(Op op, HRESULT status) {
    FForced[op] = status;
}

void FakeShellFolder::WatchEnumeration(FakeEnumIDList::Watch watch) {
    FWatch = std::move(watch);
}

void FakeShellFolder::BreakEnumerationAfter(std::size_t after, HRESULT status) {
    FBreak = FakeEnumIDList::Break{after, status};
}

void FakeShellFolder::ReplyAttributes(SFGAOF reply) {
    FAttributeReply = reply;
}

void FakeShellFolder::ReplyName(NameReply reply) {
    FNameReply = std::move(reply);
}

std::optional<HRESULT> FakeShellFolder::enter(Op op) {
    // Counted before the look-up, so calls that are answered with a forced status count too. An
    // empty result tells the caller to carry on.
    ++FCalls[static_cast<std::size_t>(op)];
    if (auto forced = FForced.find(op); forced != FForced.end())
        return forced->second;
    return std::nullopt;
}

const FakeShellFolder::Child* FakeShellFolder::childOf(std::span<const BYTE> item) const {
    for (const Child& child : FChildren) {
        if (std::ranges::equal(child.item, item))
            return &child;
    }
    return nullptr;
}

const FakeShellFolder::Child* FakeShellFolder::childNamed(std::u16string_view name) const {
    for (const Child& child : FChildren) {
        // The check for an empty name keeps a path with a doubled backslash, which yields an empty
        // part, from matching a child added by AddItem. Names compare exactly, including case.
        if (!child.name.empty() && widen(child.name) == name)
            return &child;
    }
    return nullptr;
}

bool FakeShellFolder::hasSubfolder() const {
    return std::any_of(FChildren.begin(), FChildren.end(),
                       [](const Child& child) { return child.folder != nullptr; });
}

std::optional<std::vector<ItemBytes>> FakeShellFolder::ItemsOfPath(std::u16string_view path) const {
    std::vector<ItemBytes> items;
    const FakeShellFolder* folder = this;
    while (!path.empty()) {
        // Without a further backslash find gives npos, and the minimum turns that into the rest of
        // the path. For Docs\Letters end is first 4, and 5 units are dropped; then end is 7, and
        // the second minimum drops 7 rather than 8. A single final backslash is therefore ignored.
        const std::size_t end = std::min(path.find(u'\\'), path.size());
        const Child* child = folder ? folder->childNamed(path.substr(0, end)) : nullptr;
        if (!child)
            return std::nullopt;
        items.push_back(child->item);
        // Null after a file, so any further part of the path fails at the next turn.
        folder = child->folder.get();
        path.remove_prefix(std::min(end + 1, path.size()));
    }
    return items;
}

HRESULT FakeShellFolder::ParseDisplayName(HWND, IBindCtx*, LPWSTR pszDisplayName, ULONG* pchEaten,
                                          LPITEMIDLIST* ppidl, ULONG*) {
    if (auto forced = enter(Op::ParseDisplayName))
        return *forced;
    if (!pszDisplayName || !ppidl)
        return E_INVALIDARG;
    const std::optional<std::vector<ItemBytes>> items = ItemsOfPath(pszDisplayName);
    if (!items)
        return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    // A path is parsed whole or not at all, so the count is always its full length in UTF-16
    // units.
    if (pchEaten)
        *pchEaten = static_cast<ULONG>(std::u16string_view(pszDisplayName).size());
    *ppidl = AllocateList(*items);
    return S_OK;
}

HRESULT FakeShellFolder::EnumObjects(HWND, SHCONTF grfFlags, IEnumIDList** ppenum) {
    FLastEnumFlags = grfFlags;
    if (auto forced = enter(Op::EnumObjects))
        return *forced;
    if (!ppenum)
        return E_POINTER;
    // The enumerator gets copies of the items, so changes to the tree after this call do not show
    // in an enumeration already begun.
    std::vector<ItemBytes> items;
    for (const Child& child : FChildren) {
        const SHCONTF kind = child.folder ? SHCONTF_FOLDERS : SHCONTF_NONFOLDERS;
        if ((grfFlags & kind) && (!child.hidden || (grfFlags & SHCONTF_INCLUDEHIDDEN)))
            items.push_back(child.item);
    }
    *ppenum = FakeEnumIDList::Create(std::move(items), FBreak, FWatch).detach();
    return S_OK;
}

HRESULT FakeShellFolder::BindToObject(LPCITEMIDLIST pidl, IBindCtx*, REFIID riid, void** ppv) {
    if (auto forced = enter(Op::BindToObject))
        return *forced;
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    if (riid != IID_IShellFolder)
        return E_NOINTERFACE;
    // Descends one level for each item in the list; a list without items ends at this folder
    // itself. A file or an unknown item on the way fails with the output already set to null.
    FakeShellFolder* folder = this;
    for (const shell::ItemBytes item : shell::ItemRange(pidl)) {
        const Child* child = folder->childOf(item);
        if (!child || !child->folder)
            return E_FAIL;
        folder = child->folder.get();
    }
    // This reference belongs to the caller, who has to release it. It also keeps the folder alive
    // if the child is removed from the tree meanwhile.
    folder->AddRef();
    *ppv = static_cast<IShellFolder*>(folder);
    return S_OK;
}

HRESULT FakeShellFolder::CompareIDs(LPARAM lParam, LPCITEMIDLIST pidl1, LPCITEMIDLIST pidl2) {
    // Only the first item of each list is kept and compared; lParam is recorded but does not
    // affect the order.
    FLastComparison = {lParam, firstItem(pidl1), firstItem(pidl2)};
    if (auto forced = enter(Op::CompareIDs))
        return *forced;
    const std::string_view a = shell::ItemData(FLastComparison.first);
    const std::string_view b = shell::ItemData(FLastComparison.second);
    return a < b ? 0xFFFF : b < a ? 1 : 0;
}

HRESULT FakeShellFolder::GetAttributesOf(UINT cidl, LPCITEMIDLIST* apidl, SFGAOF* rgfInOut) {
    FLastAttributeQuery = {cidl, rgfInOut ? *rgfInOut : 0};
    if (auto forced = enter(Op::GetAttributesOf))
        return *forced;
    if (!apidl || !rgfInOut)
        return E_POINTER;
    // The scripted reply is given for whatever items are passed, even ones this folder does not
    // hold.
    if (FAttributeReply) {
        *rgfInOut = *FAttributeReply;
        return S_OK;
    }
    // Starts with every bit set so that each item can only take bits away, leaving what all of
    // them share. A hidden folder and a folder with a subfolder have just SFGAO_FOLDER in common.
    SFGAOF common = ~SFGAOF{0};
    for (UINT i = 0; i < cidl; ++i) {
        const Child* child = childOf(shell::FirstItem(apidl[i]));
        if (!child)
            return E_INVALIDARG;
        SFGAOF attributes = 0;
        if (child->folder)
            attributes |= SFGAO_FOLDER;
        if (child->folder && child->folder->hasSubfolder())
            attributes |= SFGAO_HASSUBFOLDER;
        if (child->hidden)
            attributes |= SFGAO_HIDDEN;
        common &= attributes;
    }
    *rgfInOut = common;
    return S_OK;
}

HRESULT FakeShellFolder::GetDisplayNameOf(LPCITEMIDLIST pidl, SHGDNF uFlags, STRRET* pName) {
    FLastNameFlags = uFlags;
    if (auto forced = enter(Op::GetDisplayNameOf))
        return *forced;
    if (!pName)
        return E_POINTER;
    if (!FNameReply) {
        // Point at the name inside the last item, wherever in the list it lies.
        std::size_t offset = 0;
        if (shell::LastItem(pidl, &offset).empty())
            return E_INVALIDARG;
        pName->uType = STRRET_OFFSET;
        // The name begins after the item's two-byte size field: a last item at offset 10 gives 12.
        // The caller must keep its list alive while it reads the name, since nothing is copied.
        pName->uOffset = static_cast<UINT>(offset + sizeof(WORD));
        return S_OK;
    }
    // The zeros also end a C string shorter than cStr, because the copy below brings no terminator
    // of its own.
    std::memset(pName, 0, sizeof *pName);
    pName->uType = FNameReply->kind;
    switch (FNameReply->kind) {
    case STRRET_WSTR: {
        // Counts the terminator: a name of two units takes (2 + 1) * 2 = 6 bytes. The block comes
        // from the installed allocator and passes to the caller, who frees it.
        const std::size_t bytes = (FNameReply->wide.size() + 1) * sizeof(char16_t);
        pName->pOleStr = static_cast<LPWSTR>(InstalledAllocator()->Alloc(bytes));
        std::memcpy(pName->pOleStr, FNameReply->wide.c_str(), bytes);
        break;
    }
    case STRRET_OFFSET:
        pName->uOffset = FNameReply->offset;
        break;
    case STRRET_CSTR:
        std::memcpy(pName->cStr, FNameReply->text.data(),
                    std::min(FNameReply->text.size(), sizeof pName->cStr));
        break;
    }
    return S_OK;
}

} // namespace support

} // namespace shelltree
