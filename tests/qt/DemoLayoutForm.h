// The demo's form as the component library lays it out, without the control: the resource is read
// from the demo's own file, its shell tree becomes a recording tree (its place and handler kept,
// the control's own values left out), and the form class has the demo's name, the fields these
// tests look at, and the demo's handlers bound to nothing.
#pragma once

#include "RecordingTree.h"

#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

namespace shelltree {

class TDemoLayoutForm : public TForm {
public:
    explicit TDemoLayoutForm(TComponent* owner) : TForm(owner) {}

    TPanel* DirectoryLabel = nullptr;
    TLabel* Label1 = nullptr;
    TGroupBox* GroupBox1 = nullptr;
    TCheckBox* RootUsePidl = nullptr;
    TRadioGroup* PidlRoot = nullptr;
    TGroupBox* Options = nullptr;
    TRecordingTree* ShellTree1 = nullptr;

    // Reads the demo's layout into this form.
    void Load();

    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
    static const TClassInfo& StaticClassInfo();

private:
    void Ignore(TObject*) {}
    void IgnoreKey(TObject*, char&) {}
    void IgnoreChange(TObject*, TTreeNode*) {}
};

} // namespace shelltree
