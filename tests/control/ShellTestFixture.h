// The fixture of the shell tree's unit tests: ShellMalloc holds the shell's allocator, as after a
// control's construction, and every test must give back each block it took.
#pragma once

#include "ShellTreeTypes.h"
#include "support/ItemLists.h"
#include "support/LiveBlockBalance.h"
#include "winapi/TextConv.h"

#include <gtest/gtest.h>

#include <string>

class ShellTestFixture : public fake::LiveBlockBalance {
protected:
    void SetUp() override {
        fake::LiveBlockBalance::SetUp();
        SHGetMalloc(ShellMalloc.put());
    }
};

// The desktop's list for an existing path, as the control parses it.
inline fake::OwnedList ParsedList(const std::string& path) {
    ComPtr<IShellFolder> desktop;
    SHGetDesktopFolder(desktop.put());
    std::u16string wide = AnsiToWide(path);
    ULONG eaten = 0;
    LPITEMIDLIST list = nullptr;
    EXPECT_EQ(desktop->ParseDisplayName(nullptr, nullptr, wide.data(), &eaten, &list, nullptr),
              S_OK)
        << path;
    return fake::OwnedList(list);
}
