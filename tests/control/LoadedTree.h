// A shell tree built as a loader builds it: its settings applied while loading, then one build.
#pragma once

#include "ShellTree.h"

#include <functional>

namespace shelltree {

class TLoadedTree : public TShellTree {
public:
    using TShellTree::TShellTree;
    void Load(const std::function<void(TShellTree&)>& settings) {
        SetComponentState(csLoading, true);
        settings(*this);
        Loaded();
    }
};

} // namespace shelltree
