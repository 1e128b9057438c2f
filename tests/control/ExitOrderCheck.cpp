// A node that lives in a static outlasts main; when it goes at program end, ShellMalloc must still
// be there to take its list back. The check runs after every static of this file is destroyed and
// fails the process when a block is still alive.
#include "ShellNodeTree.h"

#include "shell/RealNamespace.h"
#include "shell/items/ShellAllocator.h"
#include "support/ItemLists.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace shelltree {

namespace {

void checkNothingLeftAlive() {
    if (shell::AllocatorLiveBlocks() != 0) {
        std::fputs("a node's list outlived the shell allocator\n", stderr);
        _exit(1);
    }
}

// Registered before the tree below is made, so it runs after the tree is destroyed.
const int registered = std::atexit(checkNothingLeftAlive);

ShellNodeTree tree;

} // namespace

} // namespace shelltree

int main() {
    using namespace shelltree;
    if (registered != 0)
        return 2;
    InstallNamespace(&shell::RealNamespace());
    SHGetMalloc(ShellMalloc.put());
    tree.AddRoot(support::AllocateList({support::Item("root")}));
    return 0;
}
