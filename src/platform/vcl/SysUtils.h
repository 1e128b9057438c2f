// File helpers over the drive map of the namespace, and the beep.
#pragma once

#include <string>

namespace shelltree {

// Whether the Windows-style path names an existing directory on a mapped drive.
bool DirectoryExists(const std::string& Directory);
// The text up to and including the last "\", "/" or ":" (empty when there is none).
std::string ExtractFilePath(const std::string& FileName);
// The user's attention signal.
void Beep();
// The beeps so far in this process, for tests that watch the signal.
int BeepCount();

} // namespace shelltree
