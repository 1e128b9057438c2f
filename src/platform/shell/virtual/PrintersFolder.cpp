#include "shell/virtual/VirtualFolders.h"

#include "shell/virtual/SystemTables.h"
#include "shell/virtual/VirtualItemKinds.h"
#include "shell/xdg/Printcap.h"

namespace shell {

PrintersFolder::PrintersFolder() : VirtualFolder(KindByte(VirtualKind::PrintQueue)) {}

std::string PrintersFolder::sourceKey() const {
    return "printers:" + CurrentSystemTables().printcap;
}

std::vector<VirtualEntry> PrintersFolder::readEntries() const {
    std::vector<VirtualEntry> entries;
    for (std::string& queue : xdg::ReadPrintQueues(CurrentSystemTables().printcap))
        entries.push_back({.key = queue, .name = queue, .icon = {"printer", "printer"}});
    return entries;
}

} // namespace shell
