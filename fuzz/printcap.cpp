/*
 * Checks that the queue names read from arbitrary printcap text are bounded in number and length,
 * unique and free of separators.
 */
#include "shell/xdg/Printcap.h"
#include "shell/host/Limits.h"

#include "Require.h"

#include <set>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace shelltree;
    const std::vector<std::string> queues = xdg::ParsePrintcap(AsText(data, size));
    REQUIRE(queues.size() <= host::kMaxItems);
    std::set<std::string> seen;
    for (const std::string& queue : queues) {
        REQUIRE(!queue.empty() && queue.size() <= 255);
        // The length is explicit because a plain C string would end at the leading zero byte.
        REQUIRE(queue.find_first_of(std::string_view("\0\n\r|:/", 7)) == std::string::npos);
        REQUIRE(seen.insert(queue).second);
    }
    return 0;
}
