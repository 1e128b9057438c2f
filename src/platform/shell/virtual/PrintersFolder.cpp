/*
 * Lists the print queues named in the current printcap table as non-folder entries, with that
 * table's path serving as both cache key and stamped file.
 */
#include "shell/virtual/VirtualFolders.h"

#include "shell/virtual/VirtualItemKinds.h"
#include "shell/xdg/Printcap.h"
#include "shell/xdg/SystemTables.h"

namespace shelltree {

namespace shell {

PrintersFolder::PrintersFolder() : VirtualFolder(KindByte(VirtualKind::PrintQueue)) {}

std::string PrintersFolder::sourceKey() const {
    return "printers:" + xdg::CurrentSystemTables().printcap;
}

std::vector<std::string> PrintersFolder::sourceFiles() const {
    return {xdg::CurrentSystemTables().printcap};
}

std::vector<VirtualEntry> PrintersFolder::readEntries() const {
    std::vector<VirtualEntry> entries;
    // The queue's name is both identity and label, so renaming a queue makes it a different item.
    for (std::string& queue : xdg::ReadPrintQueues(xdg::CurrentSystemTables().printcap))
        entries.push_back({.key = queue, .name = queue, .icon = {"printer", "printer"}});
    return entries;
}

} // namespace shell

} // namespace shelltree
