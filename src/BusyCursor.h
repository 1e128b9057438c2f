// The busy cursor for a folder that takes more than a moment to read.
#pragma once

#include "vcl/Screen.h"

#include <chrono>

namespace shelltree {

// Shows the busy cursor once a folder has taken more than a moment to read, until its children
// are in. A quick folder never touches the cursor.
class BusyCursorWhileSlow {
public:
    BusyCursorWhileSlow() : FStart(std::chrono::steady_clock::now()) {}

    // Called as the reading goes on.
    void Check() {
        if (std::chrono::steady_clock::now() - FStart >= moment)
            FBusy.Show();
    }

private:
    static constexpr std::chrono::milliseconds moment{150};
    std::chrono::steady_clock::time_point FStart;
    TBusyCursor FBusy;
};

} // namespace shelltree
