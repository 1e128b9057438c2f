/*
 * Shows the tree's selected directory in the panel whenever the selection changes, and registers
 * the form's resource, fields and handler under the names by which the resource binds them.
 */
#include "MainForm.h"

#include "MainForm_dfm.h"

#include "ShellTree/vcl/ClassInfo.h"

using namespace shelltree;

void TMainForm::TreeChange(TObject*, TTreeNode*) {
    PathPanel->SetCaption(Tree->GetDirectory());
}

const TClassInfo& TMainForm::StaticClassInfo() {
    static const TClassInfo info = [] {
        TClassInfo c("TMainForm", &TForm::StaticClassInfo());
        // Each string must match the name used in the resource.
        c.FormResource(MainForm_dfm)
            .Field("PathPanel", &TMainForm::PathPanel, TPanel::StaticClassInfo())
            .Field("Tree", &TMainForm::Tree, TShellTree::StaticClassInfo())
            .Method("TreeChange", &TMainForm::TreeChange);
        return c;
    }();
    return info;
}
