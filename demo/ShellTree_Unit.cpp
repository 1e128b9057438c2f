/*
 * Wires a form's controls to a shell tree in both directions. Each control's handler hands its new
 * value to ShellTree1, which ignores a value it already has and otherwise rebuilds itself or moves
 * its selection as needed. The tree answers through ShellTree1Change, which shows the newly
 * selected path. The tree is the only keeper of the settings, so handlers read from it again
 * instead of trusting what the controls say. StaticClassInfo lists the members by name, so that
 * the form resource can bind them.
 */
#include "ShellTree_Unit.h"

#include "ShellTree_Unit_dfm.h"

#include "vcl/ClassInfo.h"

#include <array>

namespace shelltree {

// Null until main passes it to Application->CreateForm.
TForm1* Form1 = nullptr;

namespace {

// The special folder of each radio item, by index: the items are alphabetical but for the last.
constexpr std::array<TPidls, 17> RootOfItem = {
    PIDL_BITBUCKET, PIDL_CONTROLS,  PIDL_DESKTOP, PIDL_DESKTOPDIRECTORY, PIDL_DRIVES,
    PIDL_FONTS,     PIDL_NETHOOD,   PIDL_NETWORK, PIDL_PERSONAL,         PIDL_PRINTERS,
    PIDL_PROGRAMS,  PIDL_RECENT,    PIDL_SENDTO,  PIDL_STARTMENU,        PIDL_STARTUP,
    PIDL_TEMPLATES, PIDL_FAVORITES,
};
// Catches a folder added to TPidls but not here. It cannot catch a wrong order: the entries must
// stand in the order of PidlRoot's items, so index 4 has to be the item for PIDL_DRIVES.
static_assert(static_cast<int>(RootOfItem.size()) == TPidlsCount);

constexpr char Enter = 13;

} // namespace

void TForm1::FormShow(TObject*) {
    RootUsePidl->SetChecked(ShellTree1->RootUsePIDL());
    RootDir->SetText(ShellTree1->RootDir());
    // A handler fired here is harmless even while the other boxes are not yet filled in, because
    // ApplyOption starts from the tree's options and reads just the one box.
    CB_TF_FOLDERS->SetChecked(ShellTree1->Options().Contains(TF_FOLDERS));
    CB_TF_NONFOLDERS->SetChecked(ShellTree1->Options().Contains(TF_NONFOLDERS));
    CB_TF_HIDDEN->SetChecked(ShellTree1->Options().Contains(TF_HIDDEN));
}

void TForm1::ShellTree1Change(TObject*, TTreeNode*) {
    // Empty when nothing is selected or when the selected node is the desktop itself, whose item
    // list has no items.
    DirectoryLabel->SetCaption(ShellTree1->GetDirectory());
    Directory->SetText(DirectoryLabel->Caption());
}

void TForm1::PidlRootClick(TObject*) {
    const int index = PidlRoot->ItemIndex();
    // In directory mode the tree only stores the choice; it takes effect once RootUsePidl is
    // checked.
    if (index >= 0 && index < static_cast<int>(RootOfItem.size())) // -1 when none is chosen
        ShellTree1->SetRootPIDL(RootOfItem[index]);
}

void TForm1::QuitClick(TObject*) {
    Close();
}

void TForm1::RootUsePidlClick(TObject*) {
    ShellTree1->SetRootUsePIDL(RootUsePidl->Checked());
}

void TForm1::SetRootDirClick(TObject*) {
    // The tree normalizes the text and rebuilds only in directory mode; otherwise the directory is
    // kept for when that mode is switched on.
    ShellTree1->SetRootDir(RootDir->Text());
    RootDir->SetText(ShellTree1->RootDir());
}

void TForm1::RootDirKeyPress(TObject* Sender, char& Key) {
    if (Key == Enter) {
        // Takes the button's path, so the edit is also refreshed with the directory as the tree
        // holds it.
        SetRootDirClick(Sender);
        Key = 0;
    }
}

void TForm1::DirectoryKeyPress(TObject*, char& Key) {
    if (Key == Enter) {
        ShellTree1->SetDirectory(Directory->Text());
        Key = 0;
        // If some folder on the way to the typed directory is not found in the tree, the selection
        // stays where it was and the edit goes back to that path.
        Directory->SetText(ShellTree1->GetDirectory());
    }
}

void TForm1::ApplyOption(const TCheckBox& Box, TVisOption Option) {
    // A copy of the tree's set, so the options of the other boxes survive: {TF_FOLDERS} with the
    // hidden box checked becomes {TF_FOLDERS, TF_HIDDEN}. The form's own Options member is a group
    // box and has no part in this.
    TVisOptions options = ShellTree1->Options();
    if (Box.Checked())
        options.Include(Option);
    else
        options.Exclude(Option);
    // Rebuilds the tree from its root, but only if the set differs from the one in force.
    ShellTree1->SetOptions(options);
}

void TForm1::CB_TF_FOLDERSClick(TObject*) {
    ApplyOption(*CB_TF_FOLDERS, TF_FOLDERS);
}

void TForm1::CB_TF_NONFOLDERSClick(TObject*) {
    ApplyOption(*CB_TF_NONFOLDERS, TF_NONFOLDERS);
}

void TForm1::CB_TF_HIDDENClick(TObject*) {
    ApplyOption(*CB_TF_HIDDEN, TF_HIDDEN);
}

// Built once, on the first call, and shared by every TForm1. The strings must match the component
// and handler names in the form resource, so renaming a member means changing both.
const TClassInfo& TForm1::StaticClassInfo() {
    static const TClassInfo info = [] {
        TClassInfo c("TForm1", &TForm::StaticClassInfo());
        c.FormResource(ShellTree_Unit_dfm)
            .Field("DirectoryLabel", &TForm1::DirectoryLabel, TPanel::StaticClassInfo())
            .Field("Label1", &TForm1::Label1, TLabel::StaticClassInfo())
            .Field("Directory", &TForm1::Directory, TEdit::StaticClassInfo())
            .Field("GroupBox1", &TForm1::GroupBox1, TGroupBox::StaticClassInfo())
            .Field("RootUsePidl", &TForm1::RootUsePidl, TCheckBox::StaticClassInfo())
            .Field("SetRootDir", &TForm1::SetRootDir, TButton::StaticClassInfo())
            .Field("RootDir", &TForm1::RootDir, TEdit::StaticClassInfo())
            .Field("PidlRoot", &TForm1::PidlRoot, TRadioGroup::StaticClassInfo())
            .Field("Quit", &TForm1::Quit, TButton::StaticClassInfo())
            .Field("ShellTree1", &TForm1::ShellTree1, TShellTree::StaticClassInfo())
            .Field("Options", &TForm1::Options, TGroupBox::StaticClassInfo())
            .Field("CB_TF_NONFOLDERS", &TForm1::CB_TF_NONFOLDERS, TCheckBox::StaticClassInfo())
            .Field("CB_TF_HIDDEN", &TForm1::CB_TF_HIDDEN, TCheckBox::StaticClassInfo())
            .Field("CB_TF_FOLDERS", &TForm1::CB_TF_FOLDERS, TCheckBox::StaticClassInfo())
            .Method("FormShow", &TForm1::FormShow)
            .Method("ShellTree1Change", &TForm1::ShellTree1Change)
            .Method("PidlRootClick", &TForm1::PidlRootClick)
            .Method("QuitClick", &TForm1::QuitClick)
            .Method("RootUsePidlClick", &TForm1::RootUsePidlClick)
            .Method("SetRootDirClick", &TForm1::SetRootDirClick)
            .Method("RootDirKeyPress", &TForm1::RootDirKeyPress)
            .Method("DirectoryKeyPress", &TForm1::DirectoryKeyPress)
            .Method("CB_TF_FOLDERSClick", &TForm1::CB_TF_FOLDERSClick)
            .Method("CB_TF_NONFOLDERSClick", &TForm1::CB_TF_NONFOLDERSClick)
            .Method("CB_TF_HIDDENClick", &TForm1::CB_TF_HIDDENClick);
        return c;
    }();
    return info;
}

} // namespace shelltree
