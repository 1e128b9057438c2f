// The screen: the cursor shown over every window of the application.
#pragma once

#include "ShellTree/SuspendMacros.h"

#include "ShellTree/Export.h"

#include <cstdint>

namespace shelltree {

enum TCursor : std::int16_t { crDefault = 0, crHourGlass = -11 };

class SHELLTREE_EXPORT TScreen {
public:
    TCursor Cursor() const { return FCursor; }
    // crDefault lets each window show its own cursor again; any other shape is shown over all
    // of them, at once, until it is set back.
    void SetCursor(TCursor value);

private:
    TCursor FCursor = crDefault;
};

// The process's screen.
extern SHELLTREE_EXPORT TScreen* Screen;

// The busy cursor from Show on, and the cursor it replaced back once the object goes.
class TBusyCursor {
public:
    TBusyCursor() = default;
    ~TBusyCursor() {
        if (FShown)
            Screen->SetCursor(FPrevious);
    }
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;

    void Show() {
        if (FShown)
            return;
        FPrevious = Screen->Cursor();
        Screen->SetCursor(crHourGlass);
        FShown = true;
    }

private:
    TCursor FPrevious = crDefault;
    bool FShown = false;
};

} // namespace shelltree

#include "ShellTree/RestoreMacros.h"
