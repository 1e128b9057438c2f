// Reading a shell tree's children as a person sees them: by their texts, and a node by the path
// of texts that leads to it.
#pragma once

#include "ShellTreeTypes.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace shelltree {

// The first child of node showing text, or nullptr.
inline TShellNode* Child(TTreeNode* node, const std::string& text) {
    for (TTreeNode* c = node->getFirstChild(); c; c = c->getNextSibling())
        if (c->Text() == text)
            return static_cast<TShellNode*>(c);
    return nullptr;
}

// The texts of node's children, in their order.
inline std::vector<std::string> Texts(TTreeNode* node) {
    std::vector<std::string> texts;
    for (TTreeNode* c = node->getFirstChild(); c; c = c->getNextSibling())
        texts.push_back(c->Text());
    return texts;
}

// The node of a path of texts below root ("A\\B"; "" names root itself), or nullptr.
inline TShellNode* NodeAt(TTreeNode* root, const std::string& path) {
    auto* node = static_cast<TShellNode*>(root);
    for (std::size_t at = 0; node && at < path.size();) {
        const std::size_t end = std::min(path.find('\\', at), path.size());
        node = Child(node, path.substr(at, end - at));
        at = end + 1;
    }
    return node;
}

// The same node, opened; nullptr when there is none.
inline TShellNode* OpenAt(TTreeNode* root, const std::string& path) {
    TShellNode* node = NodeAt(root, path);
    if (node)
        node->Expand(false);
    return node;
}

} // namespace shelltree
