#include "shell/xdg/Printcap.h"

#include "shell/host/FileRead.h"
#include "shell/host/Limits.h"
#include "shell/host/Lines.h"
#include "shell/xdg/ParsedFile.h"

#include <algorithm>
#include <unordered_set>

namespace shelltree {

namespace xdg {

namespace {

// Queue names are short words; a long or odd one is a malformed entry.
constexpr std::size_t kMaxQueueNameBytes = 255;

bool IsQueueName(std::string_view name) {
    return !name.empty() && name.size() <= kMaxQueueNameBytes &&
           std::none_of(name.begin(), name.end(), [](char c) {
               return static_cast<unsigned char>(c) < 0x20 || c == 0x7f || c == '/';
           });
}

} // namespace

std::vector<std::string> ParsePrintcap(std::string_view text) {
    std::vector<std::string> queues;
    std::unordered_set<std::string_view> seen;
    bool continued = false;
    for (std::string_view line : host::SplitLines(text)) {
        // Only the first line of an entry holds its names; continuation lines hold capabilities.
        const bool first = !continued;
        continued = !line.empty() && line.back() == '\\';
        if (!first || queues.size() >= host::kMaxItems)
            continue;
        line = host::TrimBlanks(line);
        if (line.empty() || line.front() == '#') {
            continued = false;
            continue;
        }
        const std::string_view name = host::TrimBlanks(line.substr(0, line.find_first_of("|:\\")));
        if (IsQueueName(name) && seen.insert(name).second)
            queues.emplace_back(name);
    }
    return queues;
}

std::vector<std::string> ReadPrintQueues(const std::string& printcap) {
    static ParsedFiles<std::vector<std::string>> queues(host::kMaxFileBytes, host::kMaxFileBytes);
    return queues.Read(printcap, {}, ParsePrintcap);
}

} // namespace xdg

} // namespace shelltree
