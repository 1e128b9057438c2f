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

} // namespace shelltree

#include "ShellTree/RestoreMacros.h"
