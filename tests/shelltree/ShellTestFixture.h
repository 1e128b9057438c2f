// The fixture of the shell tree's unit tests: ShellMalloc holds the shell's allocator, as after a
// control's construction, and every test must give back each block it took.
#pragma once

#include "LiveBlockBalance.h"
#include "ShellTreeTypes.h"

class ShellTestFixture : public fake::LiveBlockBalance {
protected:
    void SetUp() override {
        fake::LiveBlockBalance::SetUp();
        SHGetMalloc(ShellMalloc.put());
    }
};
