// A tree view whose nodes are TShellNode, with records filled as the shell tree fills them: a root
// holding one absolute list in both fields, children holding a relative and an absolute list.
#pragma once

#include "ShellTreeTypes.h"

#include "vcl/CustomTreeView.h"

namespace shelltree {

class ShellNodeTree : public TCustomTreeView {
public:
    ShellNodeTree() : TCustomTreeView(nullptr) {}

    TShellNode* AddRoot(PItemIDList list, ComPtr<IShellFolder> folder = nullptr) {
        auto* node = static_cast<TShellNode*>(Items()->Add(nullptr, ""));
        node->Info.RelPidl = list;
        node->Info.AbsPidl = list;
        node->Info.ShellFolder = std::move(folder);
        return node;
    }
    TShellNode* AddChild(TShellNode* parent, PItemIDList relative, PItemIDList absolute,
                         ComPtr<IShellFolder> folder = nullptr) {
        auto* node = static_cast<TShellNode*>(Items()->AddChild(parent, ""));
        node->Info.RelPidl = relative;
        node->Info.AbsPidl = absolute;
        node->Info.ShellFolder = std::move(folder);
        return node;
    }

protected:
    std::unique_ptr<TTreeNode> CreateNode() override {
        return std::make_unique<TShellNode>(Items());
    }
};

} // namespace shelltree
