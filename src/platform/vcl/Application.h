// The application object: makes the forms from their resources and runs the message loop.
#pragma once

#include "ShellTree/SuspendMacros.h"

#include "ShellTree/Export.h"
#include "ShellTree/vcl/Form.h"
#include "ShellTree/vcl/Reader.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace shelltree {

class TWindowSystem;

// A form class without a registered resource.
class SHELLTREE_EXPORT EResNotFound : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The text form resource of a form class whose class carries none of its own
// (TClassInfo::FormResource), found by the class name when the form is created.
SHELLTREE_EXPORT void RegisterFormResource(std::string className, std::string resource);
SHELLTREE_EXPORT const std::string* FindFormResource(std::string_view className);

class SHELLTREE_EXPORT TApplication : public TComponent {
public:
    TApplication();
    // At exit: forms that Run did not end are left to the end of the process (a program that
    // does not run the loop destroys its forms itself).
    ~TApplication() override;

    // Starts the window system when nobody has yet.
    void Initialize();
    // Creates a T owned by the application and reads its resource into it (its class's own, else
    // one registered for its class name); the first
    // form created is the main form. A plain TForm has no resource: it comes empty, for a program
    // that makes its controls in code. A resource that cannot be read throws EReadError (a
    // missing one EResNotFound) and leaves no form behind; Reference then stays as it was.
    template <class T> void CreateForm(T*& Reference);
    // Shows the main form and handles messages until Terminate (or the main form closes). Then
    // the application ends: its forms are destroyed, and the window system it started stops.
    void Run();
    void Terminate();
    bool Terminated() const { return FTerminated; }

    TForm* MainForm() const { return FMainForm; }

private:
    friend class TForm;
    void ReadForm(TForm& form);
    // Destroys the forms, then the window system, while both are whole.
    void Shutdown();

    TForm* FMainForm = nullptr;
    bool FTerminated = false;
    bool FRunning = false;
    std::unique_ptr<TWindowSystem> FWindowSystem; // when the application started it
};

// The process's application object.
extern SHELLTREE_EXPORT TApplication* Application;

template <class T> void TApplication::CreateForm(T*& Reference) {
    auto form = std::make_unique<T>(this);
    ReadForm(*form);
    Reference = form.release(); // owned by the application
    if (!FMainForm)
        FMainForm = Reference;
}

} // namespace shelltree

#include "ShellTree/RestoreMacros.h"
