// Reading a shell tree's children as a person sees them: by their texts.
#pragma once

#include "ShellTreeTypes.h"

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

} // namespace shelltree
