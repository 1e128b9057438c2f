#include "SystemTables.h"

#include "FileRead.h"

namespace shell {

namespace {

SystemTables& tables() {
    static SystemTables current;
    return current;
}

} // namespace

void SetSystemTables(SystemTables replacement) {
    tables() = std::move(replacement);
}

const SystemTables& CurrentSystemTables() {
    return tables();
}

std::vector<xdg::NetworkMount> CurrentNetworkMounts() {
    const std::string& file = tables().mountInfo;
    if (file.empty())
        return xdg::ReadNetworkMounts();
    const std::optional<std::string> text = xdg::ReadRegularFile(file);
    return text ? xdg::ParseMountInfo(*text) : std::vector<xdg::NetworkMount>{};
}

bool LiesOnNetworkMount(const std::string& path, const std::vector<xdg::NetworkMount>& mounts) {
    for (const xdg::NetworkMount& mount : mounts) {
        std::string_view point = mount.mountPoint;
        while (point.size() > 1 && point.back() == '/')
            point.remove_suffix(1);
        if (path.starts_with(point) &&
            (path.size() == point.size() || point == "/" || path[point.size()] == '/'))
            return true;
    }
    return false;
}

} // namespace shell
