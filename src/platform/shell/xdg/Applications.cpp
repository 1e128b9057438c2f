#include "shell/xdg/Applications.h"

#include "shell/host/FileRead.h"
#include "shell/host/Limits.h"
#include "shell/host/Lines.h"
#include "shell/host/Paths.h"
#include "shell/xdg/BaseDirs.h"
#include "shell/xdg/Locale.h"
#include "shell/xdg/ParsedFile.h"
#include "shell/xdg/SpecialDirs.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace shelltree {

namespace xdg {

namespace {

// Deep enough for vendor subfolders.
constexpr int kMaxDepth = 4;
// A desktop entry is a few KiB; anything much larger is not one.
constexpr std::size_t kMaxDesktopFileBytes = 256u << 10;
// Thousands of usual entries; a few hostile ones push the others out.
constexpr std::size_t kKeptDesktopFileBytes = 16u << 20;

constexpr std::array<std::string_view, 11> kMainCategories{
    "AudioVideo", "Development", "Education", "Game",   "Graphics", "Network",
    "Office",     "Science",     "Settings",  "System", "Utility"};

// What one scan has seen so far.
struct ScanState {
    // ID -> file; the first file of an ID wins.
    std::map<std::string, std::string> files;
    // Directories already listed, so that a symbolic link back up the tree (or a directory named
    // twice) is not listed again under other IDs.
    std::set<std::pair<dev_t, ino_t>> visited;
    // How many more desktop files may be taken.
    std::size_t budget = host::kMaxItems;
};

// Adds "<prefix><name>" -> path for every *.desktop file below dir.
void CollectDesktopFiles(const std::string& dir, const std::string& idPrefix, int depth,
                         ScanState& scan) {
    struct stat dirInfo {};
    if (::stat(dir.c_str(), &dirInfo) != 0 ||
        !scan.visited.emplace(dirInfo.st_dev, dirInfo.st_ino).second)
        return;
    std::vector<std::string> names = host::ListDirectory(dir);
    // Sorted so that which of two clashing files wins does not depend on the directory order.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        if (scan.budget == 0)
            return;
        const std::string path = host::JoinPath(dir, name);
        struct stat info {};
        if (::stat(path.c_str(), &info) != 0)
            continue;
        if (S_ISDIR(info.st_mode)) {
            if (depth < kMaxDepth)
                CollectDesktopFiles(path, idPrefix + name + "-", depth + 1, scan);
        } else if (S_ISREG(info.st_mode) && name.size() > 8 &&
                   name.compare(name.size() - 8, 8, ".desktop") == 0) {
            --scan.budget;
            scan.files.try_emplace(idPrefix + name, path);
        }
    }
}

std::vector<std::string> CurrentDesktops(const Environment& env) {
    const std::string value = env.Get("XDG_CURRENT_DESKTOP").value_or("");
    const std::vector<std::string_view> desktops = host::SplitNonEmpty(value, ':');
    return {desktops.begin(), desktops.end()};
}

bool HasCategory(const Application& application, std::string_view category) {
    const std::vector<std::string>& categories = application.entry.categories;
    return std::find(categories.begin(), categories.end(), category) != categories.end();
}

} // namespace

std::vector<std::string> ApplicationDirs(const Environment& env) {
    std::vector<std::string> dirs;
    if (std::optional<std::string> own = UserApplicationsDir(env))
        dirs.push_back(std::move(*own));
    for (const std::string& data : DataDirs(env))
        dirs.push_back(host::JoinPath(data, "applications"));
    return dirs;
}

std::vector<Application> ScanApplications(const Environment& env) {
    // The directories come most important first, so the first file of an ID is the one to use.
    ScanState scan;
    for (const std::string& dir : ApplicationDirs(env))
        CollectDesktopFiles(dir, "", 0, scan);

    static ParsedFiles<std::optional<DesktopEntry>> desktopFiles(kMaxDesktopFileBytes,
                                                                 kKeptDesktopFileBytes);
    const std::vector<std::string> desktops = CurrentDesktops(env);
    const std::string locale = MessagesLocale(env);
    std::vector<Application> applications;
    for (auto& [id, file] : scan.files) {
        std::optional<DesktopEntry> entry = desktopFiles.Read(
            file, locale, [&](std::string_view text) { return ParseDesktopEntry(text, locale); });
        if (entry && entry->IsShownIn(desktops) &&
            (entry->tryExec.empty() || IsInstalledProgram(entry->tryExec, env)))
            applications.push_back({id, std::move(file), std::move(*entry)});
    }
    return applications;
}

bool IsInstalledProgram(std::string_view program, const Environment& env) {
    const auto isExecutable = [](const std::string& path) {
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
               (info.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) && ::access(path.c_str(), X_OK) == 0;
    };
    if (program.empty() || program.find('\0') != std::string_view::npos)
        return false;
    if (program.front() == '/')
        return isExecutable(std::string(program));
    // A relative path with a directory in it has no meaning without a working directory.
    if (program.find('/') != std::string_view::npos)
        return false;
    const std::string path = env.Get("PATH").value_or("/bin:/usr/bin");
    for (std::string_view dir : host::SplitNonEmpty(path, ':'))
        if (dir.front() == '/' && isExecutable(host::JoinPath(dir, program)))
            return true;
    return false;
}

std::vector<Application> SettingsPanels(const std::vector<Application>& applications) {
    std::vector<Application> panels;
    std::copy_if(applications.begin(), applications.end(), std::back_inserter(panels),
                 [](const Application& a) { return HasCategory(a, "Settings"); });
    return panels;
}

std::vector<MenuCategory> ApplicationMenu(const std::vector<Application>& applications) {
    std::vector<MenuCategory> menu;
    for (std::string_view category : kMainCategories) {
        MenuCategory folder{std::string(category), {}};
        std::copy_if(applications.begin(), applications.end(),
                     std::back_inserter(folder.applications),
                     [&](const Application& a) { return HasCategory(a, category); });
        if (!folder.applications.empty())
            menu.push_back(std::move(folder));
    }
    return menu;
}

} // namespace xdg

} // namespace shelltree
