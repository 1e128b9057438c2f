// A form read from its resource (MainForm.dfm): the drives below My Computer, and the selected
// directory in a panel above them. The resource creates the components and binds the fields and
// the handler below by name.
#pragma once

#include "ShellTree/ShellTree.h"
#include "ShellTree/vcl/ExtCtrls.h"
#include "ShellTree/vcl/Forms.h"

class TMainForm : public TForm {
public:
    TPanel* PathPanel = nullptr;
    TShellTree* Tree = nullptr;

    void TreeChange(TObject* Sender, TTreeNode* Node);

    explicit TMainForm(TComponent* Owner) : TForm(Owner) {}

    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
    static const TClassInfo& StaticClassInfo();
};
