#include "SysUtils.h"

#include <DriveMap.h>

#include <QApplication>

#include <sys/stat.h>

bool DirectoryExists(const std::string& Directory) {
    const std::optional<std::string> host = shell::HostPathFromWindowsPath(Directory);
    struct stat st {};
    return host && ::stat(host->c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string ExtractFilePath(const std::string& FileName) {
    const std::size_t last = FileName.find_last_of("\\:");
    return last == std::string::npos ? std::string() : FileName.substr(0, last + 1);
}

namespace {
int beeps = 0;
} // namespace

int BeepCount() {
    return beeps;
}

void Beep() {
    ++beeps;
    if (qApp)
        QApplication::beep();
}
