// A form read from its resource (MainForm.dfm): the drives below My Computer, and the selected
// directory in a panel above them. The resource creates the components and binds the fields and
// the handler below by name.
#pragma once

#include "ShellTree/ShellTree.h"
#include "ShellTree/vcl/ExtCtrls.h"
#include "ShellTree/vcl/Forms.h"

class TMainForm : public shelltree::TForm {
public:
    shelltree::TPanel* PathPanel = nullptr;
    shelltree::TShellTree* Tree = nullptr;

    void TreeChange(shelltree::TObject* Sender, shelltree::TTreeNode* Node);

    explicit TMainForm(shelltree::TComponent* Owner) : TForm(Owner) {}

    const shelltree::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
    static const shelltree::TClassInfo& StaticClassInfo();
};
