// Owned item ID lists, short forms of the shell calls and a fixture tree mapped as C: for the
// tests.
#pragma once

#include "support/FixtureTree.h"
#include "winapi/ComPtr.h"
#include "winapi/ShlObj.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace shelltest {

struct ListDeleter {
    void operator()(ITEMIDLIST* list) const;
};
using List = std::unique_ptr<ITEMIDLIST, ListDeleter>;

// The list's bytes, terminator excluded, for byte-for-byte comparisons.
std::string ListBytes(LPCITEMIDLIST list);
std::size_t CountItems(LPCITEMIDLIST list);

ComPtr<IShellFolder> Desktop();
struct Parsed {
    HRESULT status;
    List list;
};
Parsed Parse(IShellFolder* folder, std::string_view ansiPath);
Parsed ParseWide(IShellFolder* folder, std::u16string wide);
ComPtr<IShellFolder> Bind(IShellFolder* folder, LPCITEMIDLIST list);
// Every item one enumeration hands over, or an empty list and the failure status.
struct Listing {
    HRESULT status;
    std::vector<List> items;
};
Listing Enumerate(IShellFolder* folder, SHCONTF flags);
// The name GetDisplayNameOf gives, read as a caller reads it (a wide one freed); "<failed>" when
// the call fails.
std::string DisplayName(IShellFolder* folder, LPCITEMIDLIST list, SHGDNF flags = SHGDN_NORMAL);
SFGAOF Attributes(IShellFolder* folder, LPCITEMIDLIST list, SFGAOF asked);
std::vector<std::string> Names(IShellFolder* folder, const std::vector<List>& items);
// The path SHGetPathFromIDListA writes, or "<none>" when it reports that there is none.
std::string PathOf(LPCITEMIDLIST list);
List Join(LPCITEMIDLIST head, LPCITEMIDLIST tail);

// Runs check as user and group 65534 in a child process; true when it returned true there.
bool RunUnprivileged(bool (*check)(const std::string&), const std::string& argument);

// Maps C: to a fresh tree for each test, and checks that every list given out came back.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    fake::FixtureTree tree;
    ComPtr<IShellFolder> desktop;

private:
    std::size_t liveBlocksAtStart_ = 0;
};

// A ShellTest with C:\'s list and its folder object at hand.
class DriveFolderTest : public ShellTest {
protected:
    void SetUp() override;
    void TearDown() override;

    List drive;
    ComPtr<IShellFolder> folder;
};

} // namespace shelltest
