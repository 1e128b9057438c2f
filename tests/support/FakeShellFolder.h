// A scripted folder: children with names (or arbitrary item bytes), nested folders, calls that can
// be made to return a chosen status without touching their outputs, scripted display names and
// attribute replies, a readable reference count and a log of what was asked.
//
//     auto desktop = support::FakeShellFolder::Create();
//     support::FakeShellFolder& docs = desktop->AddFolder("Docs");
//     docs.AddFolder("Letters");
//     docs.AddFile("notes.txt");
//     desktop->AddFolder(".cache", {.hidden = true});
#pragma once

#include "support/FakeEnumIDList.h"
#include "support/ItemLists.h"

#include "winapi/ComObject.h"
#include "winapi/ShlObj.h"

#include <array>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace shelltree {

namespace support {

// The folder calls that can be scripted and counted.
enum class Op {
    ParseDisplayName,
    EnumObjects,
    BindToObject,
    CompareIDs,
    GetAttributesOf,
    GetDisplayNameOf,
};
inline constexpr std::size_t OpCount = 6;

// How GetDisplayNameOf fills the record; a wide text is a new block from the counted allocator on
// every call, so a caller that does not release it shows up as a live block.
struct NameReply {
    static NameReply Wide(std::u16string text);
    static NameReply Offset(UINT offset);
    // Copied into the record's 260 bytes; a text of 260 bytes or more leaves no NUL there.
    static NameReply CString(std::string text);
    // A record of a kind no caller knows, its payload zero.
    static NameReply Kind(UINT kind);

    UINT kind = STRRET_CSTR;
    std::u16string wide;
    UINT offset = 0;
    std::string text;
};

struct ChildOptions {
    bool hidden = false;
};

class FakeShellFolder final : public ComObject<IShellFolder, IID_IShellFolder> {
public:
    static ComPtr<FakeShellFolder> Create();

    // Adds a child folder named name and gives it for further building.
    FakeShellFolder& AddFolder(const std::string& name, ChildOptions options = {});
    void AddFile(const std::string& name, ChildOptions options = {});
    // A child of arbitrary bytes; a folder for it makes it bindable.
    void AddItem(ItemBytes item, ComPtr<FakeShellFolder> folder = nullptr,
                 ChildOptions options = {});
    // As the folder changes on a disk: the named child goes (with what it holds), or takes
    // another name and keeps what it holds. A name that is not there fails the test.
    void RemoveChild(const std::string& name);
    void RenameChild(const std::string& name, const std::string& newName);
    // The named child folder, for further building; a name that is not there fails the test.
    FakeShellFolder& Folder(const std::string& name);

    // Every later call of op returns status and leaves its outputs untouched. For CompareIDs,
    // which has no outputs, this scripts the status it answers.
    void ForceStatus(Op op, HRESULT status);
    // Enumerators made from now on stop with status after handing over `after` items.
    void BreakEnumerationAfter(std::size_t after, HRESULT status);
    // Enumerators made from now on call watch at the start of every Next.
    void WatchEnumeration(FakeEnumIDList::Watch watch);
    // GetAttributesOf writes reply into the mask for any item.
    void ReplyAttributes(SFGAOF reply);
    // GetDisplayNameOf answers so for any item.
    void ReplyName(NameReply reply);

    // The items of a path of child names separated by backslashes; nothing when a name is not
    // found.
    std::optional<std::vector<ItemBytes>> ItemsOfPath(std::u16string_view path) const;

    ULONG RefCount() const { return references(); }
    int Calls(Op op) const { return FCalls[static_cast<std::size_t>(op)]; }
    SHCONTF LastEnumFlags() const { return FLastEnumFlags; }
    // The arguments of the last CompareIDs: ordering rule and the first item of each list.
    struct Comparison {
        LPARAM rule;
        ItemBytes first;
        ItemBytes second;
    };
    const Comparison& LastComparison() const { return FLastComparison; }
    // The arguments of the last GetAttributesOf: item count and the mask as passed in.
    struct AttributeQuery {
        UINT count;
        SFGAOF maskIn;
    };
    const AttributeQuery& LastAttributeQuery() const { return FLastAttributeQuery; }
    SHGDNF LastNameFlags() const { return FLastNameFlags; }

    // A path of child names separated by backslashes, parsed into a list from this folder.
    HRESULT ParseDisplayName(HWND hwnd, IBindCtx* pbc, LPWSTR pszDisplayName, ULONG* pchEaten,
                             LPITEMIDLIST* ppidl, ULONG* pdwAttributes) override;
    // The children in the order added, folders with SHCONTF_FOLDERS, others with
    // SHCONTF_NONFOLDERS, hidden ones only with SHCONTF_INCLUDEHIDDEN as well.
    HRESULT EnumObjects(HWND hwnd, SHCONTF grfFlags, IEnumIDList** ppenum) override;
    // Follows every item of the list down through child folders.
    HRESULT BindToObject(LPCITEMIDLIST pidl, IBindCtx* pbc, REFIID riid, void** ppv) override;
    HRESULT BindToStorage(LPCITEMIDLIST, IBindCtx*, REFIID, void**) override { return E_NOTIMPL; }
    // By the bytes of the first items' data, then their counts: 0, 1 or 0xFFFF.
    HRESULT CompareIDs(LPARAM lParam, LPCITEMIDLIST pidl1, LPCITEMIDLIST pidl2) override;
    HRESULT CreateViewObject(HWND, REFIID, void**) override { return E_NOTIMPL; }
    // A folder child has SFGAO_FOLDER, and SFGAO_HASSUBFOLDER when it holds a folder.
    HRESULT GetAttributesOf(UINT cidl, LPCITEMIDLIST* apidl, SFGAOF* rgfInOut) override;
    HRESULT GetUIObjectOf(HWND, UINT, LPCITEMIDLIST*, REFIID, UINT*, void**) override {
        return E_NOTIMPL;
    }
    // By default an offset to the name inside the list's last item.
    HRESULT GetDisplayNameOf(LPCITEMIDLIST pidl, SHGDNF uFlags, STRRET* pName) override;
    HRESULT SetNameOf(HWND, LPCITEMIDLIST, LPCWSTR, SHGDNF, LPITEMIDLIST*) override {
        return E_NOTIMPL;
    }

private:
    ~FakeShellFolder() override = default; // released through Release only
    struct Child {
        ItemBytes item;
        std::string name;
        ComPtr<FakeShellFolder> folder;
        bool hidden;
    };

    FakeShellFolder() = default;

    // Counts the call and gives the forced status, if any.
    std::optional<HRESULT> enter(Op op);
    const Child* childOf(std::span<const BYTE> item) const; // the child of exactly these bytes
    const Child* childNamed(std::u16string_view name) const;
    Child* scriptedChild(const std::string& name);
    bool hasSubfolder() const;

    std::vector<Child> FChildren;
    std::map<Op, HRESULT> FForced;
    std::optional<FakeEnumIDList::Break> FBreak;
    FakeEnumIDList::Watch FWatch;
    std::optional<SFGAOF> FAttributeReply;
    std::optional<NameReply> FNameReply;

    std::array<int, OpCount> FCalls{};
    SHCONTF FLastEnumFlags = 0;
    Comparison FLastComparison{};
    AttributeQuery FLastAttributeQuery{};
    SHGDNF FLastNameFlags = 0;
};

} // namespace support

} // namespace shelltree
