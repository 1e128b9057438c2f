// A program of someone else's that includes glib, X11 and the installed headers together and has
// names of its own that the library has too: macros of Windows heritage, its own Application,
// TForm (with inline members), HRESULT, DWORD, IUnknown, ToQString, DirectoryExists and Beep. It
// builds, links and runs: each name is the program's where it names its own, and the library's
// where it says shelltree::.
#define MAX_PATH 4096
#define SUCCEEDED(hr) ((hr) >= 0)
#define FAILED(hr) ((hr) < 0)

// Qt's own headers come before X11's, as Qt requires of every program.
#include <QApplication>
#include <QItemSelectionModel>
#include <QString>
#include <QTreeView>

#include <X11/Xlib.h>
#include <glib.h>

#include "ShellTree/ShellTree.h"
#include "ShellTree/ShellTreeProcs.h"
#include "ShellTree/ShellTreeWidget.h"
#include "ShellTree/platform/Platform.h"
#include "ShellTree/vcl/ExtCtrls.h"
#include "ShellTree/vcl/Forms.h"
#include "ShellTree/vcl/StdCtrls.h"

#include "Checks.h"

#include <string>

typedef unsigned long DWORD;
typedef long HRESULT;

struct IUnknown {
    virtual ~IUnknown() = default;
    virtual DWORD AddRef() = 0;
};

struct Counted final : IUnknown {
    DWORD AddRef() override { return ++count; }
    DWORD count = 0;
};

int beeps = 0;
void Beep() {
    ++beeps;
}

bool DirectoryExists(const std::string& path) {
    return path == "/";
}

QString ToQString(const std::string& text) {
    return QStringLiteral("program: ") + QString::fromStdString(text);
}

// The program's own form class, with inline members only: its objects are made and destroyed by
// them, never by the library's TForm.
class TForm {
public:
    explicit TForm(int width) : width_(width) { ++alive; }
    ~TForm() { --alive; }
    int Width() const { return width_; }

    static inline int alive = 0;

private:
    int width_;
};

struct TApplication {
    int forms = 0;
};
TApplication* Application = nullptr;

namespace {

using consumer::check;

void programsOwnNames() {
    check(MAX_PATH == 4096 && SUCCEEDED(0) && FAILED(-1), "the program's macros are its own");
    check(TRUE == 1 && FALSE == 0, "glib's TRUE and FALSE are glib's");
    check(KeyPress == 2 && None == 0L, "X11's KeyPress and None are X11's");
    static_assert(sizeof(DWORD) == sizeof(unsigned long) && sizeof(HRESULT) == sizeof(long));
    Counted counted;
    IUnknown& unknown = counted;
    check(unknown.AddRef() == 1, "the program's IUnknown is its own");
    {
        TForm form(123);
        check(form.Width() == 123 && TForm::alive == 1, "the program's TForm is made by its own");
        auto* another = new TForm(7);
        delete another;
    }
    check(TForm::alive == 0, "the program's TForm is destroyed by its own");
    Beep();
    check(beeps == 1, "the program's Beep is its own");
    check(DirectoryExists("/") && !DirectoryExists("C:\\"), "DirectoryExists is the program's");
    check(ToQString("x") == "program: x", "the program's ToQString is its own");
    TApplication application;
    Application = &application;
    check(Application->forms == 0, "the program's Application is its own");
}

void librarysNames() {
    shelltree::InstallPlatform();
    shelltree::Application->Initialize();
    shelltree::TForm* form = nullptr;
    shelltree::Application->CreateForm(form);
    form->SetClientWidth(300);
    form->SetClientHeight(200);
    auto* tree = new shelltree::TShellTree(form);
    tree->SetAlign(shelltree::alClient);
    tree->SetParent(form);
    tree->SetRootUsePIDL(false);
    check(tree->GetDirectory() == "C:\\", "the library's tree starts at its root directory");
    check(shelltree::NormalizeDir("C:\\") == "C:\\", "the library's procedures are its own");
    delete form; // a program that does not run the loop destroys its forms itself

    shelltree::ShellTreeWidget widget;
    widget.setRootUsePidl(false);
    widget.show();
    QApplication::processEvents();
    check(widget.directory() == "C:\\", "the widget selects its root");
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    programsOwnNames();
    librarysNames();
    return consumer::status("coexistence");
}
