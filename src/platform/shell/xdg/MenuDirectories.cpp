#include "shell/xdg/MenuDirectories.h"

#include "shell/host/FileRead.h"
#include "shell/host/Paths.h"
#include "shell/xdg/BaseDirs.h"
#include "shell/xdg/DesktopEntry.h"
#include "shell/xdg/Locale.h"
#include "shell/xdg/ParsedFile.h"

#include <vector>

namespace shelltree {

namespace xdg {

namespace {

// A directory file is a few lines of names; anything much larger is not one.
constexpr std::size_t kMaxDirectoryFileBytes = 256u << 10;
// The menu has a dozen folders, each with a file or two.
constexpr std::size_t kKeptDirectoryFileBytes = 4u << 20;

// The file names menus use for a main category, most usual first.
std::vector<std::string> FileNamesOf(std::string_view category) {
    std::vector<std::string> names;
    if (category == "System")
        names.emplace_back("System-Tools.directory");
    names.push_back(std::string(category) + ".directory");
    return names;
}

} // namespace

std::optional<MenuDirectory> FindMenuDirectory(std::string_view category, const Environment& env) {
    std::vector<std::string> dataDirs;
    if (std::optional<std::string> own = DataHome(env))
        dataDirs.push_back(std::move(*own));
    for (std::string& dir : DataDirs(env))
        dataDirs.push_back(std::move(dir));
    static ParsedFiles<std::optional<DesktopEntry>> directoryFiles(kMaxDirectoryFileBytes,
                                                                   kKeptDirectoryFileBytes);
    const std::string locale = MessagesLocale(env);
    for (const std::string& data : dataDirs)
        for (const std::string& file : FileNamesOf(category)) {
            std::optional<DesktopEntry> entry = directoryFiles.Read(
                host::JoinPath(host::JoinPath(data, "desktop-directories"), file), locale,
                [&](std::string_view text) { return ParseDesktopEntry(text, locale); });
            if (entry && !entry->name.empty())
                return MenuDirectory{std::move(entry->name), std::move(entry->icon)};
        }
    return std::nullopt;
}

} // namespace xdg

} // namespace shelltree
