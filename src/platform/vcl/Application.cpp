#include "vcl/Application.h"

#include "vcl/ClassInfo.h"
#include "vcl/WindowSystem.h"
#include "winapi/TextConv.h"

#include <map>

namespace shelltree {

namespace {

std::map<std::string, std::string, std::less<>>& Resources() {
    static std::map<std::string, std::string, std::less<>> resources;
    return resources;
}

TApplication theApplication;

} // namespace

TApplication* Application = &theApplication;

void RegisterFormResource(std::string className, std::string resource) {
    Resources()[LowerAscii(className)] = std::move(resource);
}

const std::string* FindFormResource(std::string_view className) {
    auto it = Resources().find(LowerAscii(className));
    return it == Resources().end() ? nullptr : &it->second;
}

TApplication::TApplication() : TComponent(nullptr) {}

// Runs at exit only. What Run did not end by then cannot be destroyed any more: the window
// system's own statics are gone already. It is left to the end of the process, still reachable.
TApplication::~TApplication() {
    if (ComponentCount() == 0 && !FWindowSystem)
        return;
    static TWindowSystem* const windowSystem = FWindowSystem.release();
    (void)windowSystem;
    AbandonComponents();
}

void TApplication::Shutdown() {
    while (ComponentCount() > 0)
        delete Components(ComponentCount() - 1);
    FWindowSystem.reset();
}

void TApplication::Initialize() {
    if (WindowSystemStarted())
        return;
    FWindowSystem = StartWindowSystem();
}

void TApplication::ReadForm(TForm& form) {
    if (&form.ClassInfo() == &TForm::StaticClassInfo())
        return;
    const std::string& className = form.ClassInfo().ClassName();
    const std::string* resource = form.ClassInfo().FormResource();
    if (!resource)
        resource = FindFormResource(className);
    if (!resource)
        throw EResNotFound("no form resource for " + className);
    TReader::ReadRootComponent(form, *resource);
}

void TApplication::Run() {
    if (!FTerminated && WindowSystemStarted() && FMainForm)
        FMainForm->Show();
    if (!FTerminated && WindowSystemStarted()) { // OnShow may have closed it already
        // Only the main form's closing ends the loop, not whichever window happens to go last.
        FRunning = true;
        RunMessageLoop();
        FRunning = false;
    }
    Shutdown();
}

void TApplication::Terminate() {
    FTerminated = true;
    if (FRunning)
        QuitMessageLoop();
}

} // namespace shelltree
