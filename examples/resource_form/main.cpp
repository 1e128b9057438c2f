// A form read from a resource of its own.
//
// With --show-once the program closes its window as soon as it has shown it.
#include "MainForm.h"

#include "ShellTree/platform/Platform.h"

#include <string_view>

int main(int argc, char** argv) {
    using namespace shelltree;
    InstallPlatform(); // the namespace of this machine and the Qt windows
    Application->Initialize();
    TMainForm* MainForm = nullptr;
    Application->CreateForm(MainForm);
    if (argc > 1 && std::string_view(argv[1]) == "--show-once")
        MainForm->SetOnShow([=](TObject*) { MainForm->Close(); });
    Application->Run();
    return 0;
}
