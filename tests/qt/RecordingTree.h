// A tree view for tests: it fills a node on its first CanExpand, as a lazily filled tree does,
// refuses the nodes it is told to, and writes down what it was asked and what it saw then.
#pragma once

#include "vcl/ClassInfo.h"
#include "vcl/ComCtrls.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace shelltree {

class TRecordingTree : public TCustomTreeView {
public:
    explicit TRecordingTree(TComponent* owner) : TCustomTreeView(owner) {}

    std::vector<std::string> asked;  // "text" per CanExpand call, "text open" if already open
    std::vector<std::string> refuse; // texts of nodes CanExpand says no to
    std::vector<std::string> fill{"first", "second", "third"}; // children a first call adds
    int fillDepth = 2; // nodes below this level get no children (but keep their button)
    std::function<void(TTreeNode*)> onCanExpand; // runs after the filling
    std::function<void(WPARAM)> onKeyDown;       // runs on WM_KEYDOWN with its key
    std::vector<std::string> decided; // nodes whose undecided button was decided: to none
    int nodesMade = 0;

    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
    static const TClassInfo& StaticClassInfo() {
        static const TClassInfo info = [] {
            TClassInfo c("TRecordingTree", &TCustomTreeView::StaticClassInfo(),
                         &TClassInfo::Construct<TRecordingTree>);
            c.Enumeration("Align", &TControl::SetAlign, &TControl::Align, AlignNames())
                .Event("OnChange", &TRecordingTree::SetOnChange, &TRecordingTree::OnChange);
            return c;
        }();
        return info;
    }

protected:
    std::unique_ptr<TTreeNode> CreateNode() override {
        ++nodesMade;
        return TCustomTreeView::CreateNode();
    }

    LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == WM_KEYDOWN && onKeyDown)
            onKeyDown(wParam);
        return TCustomTreeView::WndProc(msg, wParam, lParam);
    }

    void DecideHasChildren(TTreeNode* node) override {
        decided.push_back(node->Text());
        node->SetHasChildren(false);
    }

    bool CanExpand(TTreeNode* node) override {
        const std::string text = node->Text();
        asked.push_back(text + (node->Expanded() ? " open" : ""));
        int level = 0;
        for (TTreeNode* p = node->Parent(); p; p = p->Parent())
            ++level;
        if (node->Count() == 0 && level < fillDepth)
            for (const auto& child : fill)
                Items()->AddChild(node, text + "/" + child)->SetHasChildren(true);
        if (onCanExpand)
            onCanExpand(node); // may delete the node, even clear the tree
        return std::ranges::find(refuse, text) == refuse.end();
    }
};

} // namespace shelltree
