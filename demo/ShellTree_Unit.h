// The demonstration form: a shell tree on the left, and on the right the selected path and the
// controls that read and change every setting of the tree while it runs. The form resource
// creates the components and binds the fields and handlers below by name.
#pragma once

#include "ShellTree.h"

#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

namespace shelltree {

class TForm1 : public TForm {
public:
    TPanel* DirectoryLabel = nullptr;
    TLabel* Label1 = nullptr;
    TEdit* Directory = nullptr;
    TGroupBox* GroupBox1 = nullptr;
    TCheckBox* RootUsePidl = nullptr;
    TButton* SetRootDir = nullptr;
    TEdit* RootDir = nullptr;
    TRadioGroup* PidlRoot = nullptr;
    TButton* Quit = nullptr;
    TShellTree* ShellTree1 = nullptr;
    TGroupBox* Options = nullptr;
    TCheckBox* CB_TF_NONFOLDERS = nullptr;
    TCheckBox* CB_TF_HIDDEN = nullptr;
    TCheckBox* CB_TF_FOLDERS = nullptr;

    // Copies the tree's settings into the controls; a check box's handler that this fires
    // writes back the value just read, which the tree ignores.
    void FormShow(TObject* Sender);
    // Shows the selected path in the panel, and in the edit as the panel holds it.
    void ShellTree1Change(TObject* Sender, TTreeNode* Node);
    // The radio item's index, not its text, chooses the special folder.
    void PidlRootClick(TObject* Sender);
    void QuitClick(TObject* Sender);
    void RootUsePidlClick(TObject* Sender);
    // Shows the root directory as the tree kept it, which may differ from what was typed.
    void SetRootDirClick(TObject* Sender);
    // Enter sets the root directory and is swallowed.
    void RootDirKeyPress(TObject* Sender, char& Key);
    // Enter selects the typed directory and is swallowed; the edit then shows the path of the
    // node actually selected.
    void DirectoryKeyPress(TObject* Sender, char& Key);
    void CB_TF_FOLDERSClick(TObject* Sender);
    void CB_TF_NONFOLDERSClick(TObject* Sender);
    void CB_TF_HIDDENClick(TObject* Sender);

    explicit TForm1(TComponent* Owner) : TForm(Owner) {}

    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
    static const TClassInfo& StaticClassInfo();

private:
    // Adds the option to the tree's current Options, or removes it, as the box says.
    void ApplyOption(const TCheckBox& Box, TVisOption Option);
};

// The main form, made by the main program.
extern TForm1* Form1;

} // namespace shelltree
