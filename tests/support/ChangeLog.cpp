/*
 * Turns each change message into readable lines and stores them as one group per message.
 * WindowProc spells the events while the message is being handled, stores the group and then runs
 * the hook. All and Saw look at the groups joined together, so only messages shows where one
 * ended.
 */
#include "support/ChangeLog.h"

#include <algorithm>

namespace shelltree {

namespace support {
namespace {

// "create", "mkdir", "rename folder", "update dir"...; "kind <number>" for one not known.
std::string KindOfChange(LONG event) {
    switch (event) {
    case SHCNE_CREATE:
        return "create";
    case SHCNE_DELETE:
        return "delete";
    case SHCNE_MKDIR:
        return "mkdir";
    case SHCNE_RMDIR:
        return "rmdir";
    case SHCNE_RENAMEITEM:
        return "rename";
    case SHCNE_RENAMEFOLDER:
        return "rename folder";
    case SHCNE_ATTRIBUTES:
        return "attributes";
    case SHCNE_UPDATEDIR:
        return "update dir";
    default:
        return "kind " + std::to_string(event);
    }
}

} // namespace

LRESULT ChangeLog::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != message)
        return 0;
    // wParam points to an array of lParam events that belongs to the sender, so only strings are
    // kept from it.
    const auto* events = reinterpret_cast<const SHChangeNotifyEvent*>(wParam);
    std::vector<std::string> changes;
    for (LPARAM i = 0; i < lParam; ++i) {
        std::string change = KindOfChange(events[i].lEvent) + " " + FSpell(events[i].pidl1);
        if (events[i].pidl2)
            change += " > " + FSpell(events[i].pidl2);
        changes.push_back(std::move(change));
    }
    messages.push_back(std::move(changes));
    if (onMessage)
        onMessage();
    return 0;
}

std::vector<std::string> ChangeLog::All() const {
    std::vector<std::string> all;
    for (const auto& changes : messages)
        all.insert(all.end(), changes.begin(), changes.end());
    return all;
}

bool ChangeLog::Saw(const std::string& change) const {
    const std::vector<std::string> all = All();
    // Compares whole lines: "mkdir C:\A" is not found when the log holds "mkdir C:\A\new".
    return std::find(all.begin(), all.end(), change) != all.end();
}

} // namespace support

} // namespace shelltree
