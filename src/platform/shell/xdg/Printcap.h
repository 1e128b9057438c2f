// The print queues of the system printcap: entries "name|alias|description:capability:...",
// continued over lines ending in "\", "#" starting a comment line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace shelltree {

namespace xdg {

// The first name of each entry, in file order, each once, at most kMaxItems.
std::vector<std::string> ParsePrintcap(std::string_view text);

// ParsePrintcap of the file; none when there is no such file or it cannot be read. The file is
// parsed again only when it has changed.
std::vector<std::string> ReadPrintQueues(const std::string& printcap = "/etc/printcap");

} // namespace xdg

} // namespace shelltree
