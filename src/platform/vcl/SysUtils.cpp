/*
 * Small helpers for looking at paths, and a beep that is counted before it sounds.
 */
#include "vcl/SysUtils.h"

#include "vcl/WindowSystem.h"

#include "winapi/FileApi.h"

namespace shelltree {

bool DirectoryExists(const std::string& Directory) {
    const DWORD attributes = GetFileAttributesA(Directory.c_str());
    // A failed lookup has to be ruled out first: INVALID_FILE_ATTRIBUTES has every bit set, the
    // directory bit included.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string ExtractFilePath(const std::string& FileName) {
    // "/" separates as "\" does in the paths people type.
    const std::size_t last = FileName.find_last_of("\\/:");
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
    SystemBeep();
}

} // namespace shelltree
