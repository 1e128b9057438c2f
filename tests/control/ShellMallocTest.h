// The fixture of the shell tree's unit tests: ShellMalloc holds the shell's allocator, as after a
// control's construction, and every test must give back each block it took.
#pragma once

#include "ShellTreeTypes.h"
#include "support/LeakCheckedTest.h"

namespace shelltree {

class ShellMallocTest : public support::LeakCheckedTest {
protected:
    ShellMallocTest() { SHGetMalloc(ShellMalloc.put()); }
};

} // namespace shelltree
