// The demonstration program: one form, running until it is closed.
#include "ShellTree_Unit.h"

#include "platform/Platform.h"

int main() {
    using namespace shelltree;
    InstallPlatform();
    Application->Initialize();
    Application->CreateForm(Form1);
    Application->Run();
    return 0;
}
