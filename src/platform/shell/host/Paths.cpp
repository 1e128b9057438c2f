/*
 * Takes paths apart and joins them as plain strings without asking the file system, so a path need
 * not exist and symbolic links are not resolved.
 */
#include "shell/host/Paths.h"

#include <filesystem>

namespace shelltree {

namespace host {

std::string BaseName(std::string_view path) {
    const std::size_t last = path.find_last_not_of('/');
    if (last == std::string_view::npos)
        return path.empty() ? std::string() : std::string("/");
    path = path.substr(0, last + 1);
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string NormalPath(std::string_view path) {
    std::string normal = std::filesystem::path(path).lexically_normal().native();
    // lexically_normal keeps one trailing slash ("/a/b/" stays so); the size test spares the root.
    while (normal.size() > 1 && normal.back() == '/')
        normal.pop_back();
    return normal;
}

std::string ParentPath(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    // A slash at 0 means the root or a child of it. "/a/b" gives "/a", but "/a/b/" would give
    // "/a/b", hence the need for a normal path.
    return slash == std::string_view::npos || slash == 0 ? "/" : std::string(path.substr(0, slash));
}

std::string JoinPath(std::string_view dir, std::string_view name) {
    std::string joined(dir);
    if (joined.empty() || joined.back() != '/')
        joined += '/';
    joined += name;
    return joined;
}

} // namespace host

} // namespace shelltree
