// A form made in code, without a resource: a shell tree of the file system in directory mode that
// follows what changes in its open folders, and a label above it that shows the selected
// directory.
//
// With --show-once the program closes its window as soon as it has shown it.
#include "ShellTree/ShellTree.h"
#include "ShellTree/platform/Platform.h"
#include "ShellTree/vcl/Forms.h"
#include "ShellTree/vcl/StdCtrls.h"

#include <string_view>

int main(int argc, char** argv) {
    using namespace shelltree;
    InstallPlatform(); // the namespace of this machine and the Qt windows
    Application->Initialize();
    TForm* Form = nullptr;
    Application->CreateForm(Form); // the main form: closing it ends the program
    Form->SetCaption("Shell tree");
    Form->SetClientWidth(400);
    Form->SetClientHeight(500);

    auto* Path = new TLabel(Form);
    Path->SetAlign(alTop);
    Path->SetHeight(20);
    Path->SetParent(Form);

    auto* Tree = new TShellTree(Form);
    Tree->SetAlign(alClient);
    Tree->SetParent(Form);
    Tree->SetOnChange([=](TObject*, TTreeNode*) { Path->SetCaption(Tree->GetDirectory()); });
    Tree->SetAutoRefresh(true);  // folders made, renamed and removed elsewhere show as they change
    Tree->SetRootUsePIDL(false); // directory mode: the tree starts at RootDir, "C:\" by default

    if (argc > 1 && std::string_view(argv[1]) == "--show-once")
        Form->SetOnShow([=](TObject*) { Form->Close(); });
    Application->Run();
    return 0;
}
