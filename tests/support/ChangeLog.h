// A window that writes down what change notification tells it, message by message: each change
// as "kind list" or "kind list > new list" ("mkdir C:\A\new", "rename folder C:\A\a > C:\B\a"),
// its lists spelt by the test's own function.
#pragma once

#include "winapi/ChangeNotify.h"

#include <functional>
#include <string>
#include <vector>

namespace shelltree {

namespace support {

class ChangeLog : public HWND__ {
public:
    // The message a test registers it for.
    static constexpr UINT message = WM_USER + 0x100;
    using Spelling = std::function<std::string(LPCITEMIDLIST list)>;

    explicit ChangeLog(Spelling spell) : FSpell(std::move(spell)) {}

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // Every change of every message, in order.
    std::vector<std::string> All() const;
    bool Saw(const std::string& change) const;

    std::vector<std::vector<std::string>> messages;
    std::function<void()> onMessage; // runs after each message is written down

private:
    Spelling FSpell;
};

} // namespace support

} // namespace shelltree
