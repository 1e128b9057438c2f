/*
 * Checks the form of paths and names by their bytes alone, without asking the file system.
 */
#include "shell/xdg/NameChecks.h"

#include "shell/host/Limits.h"

namespace shelltree {

namespace xdg {

bool IsValidPath(std::string_view path) {
    return !path.empty() && path.front() == '/' && path.size() <= host::kMaxPathBytes &&
           path.find('\0') == std::string_view::npos;
}

bool IsValidName(std::string_view name) {
    // The length is given because the literal begins with a NUL and would otherwise count as
    // empty.
    return !name.empty() && name.size() <= host::kMaxNameBytes &&
           name.find_first_of(std::string_view("\0\n\r", 3)) == std::string_view::npos;
}

} // namespace xdg

} // namespace shelltree
