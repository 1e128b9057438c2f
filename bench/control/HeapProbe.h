// The heap a folder's children take once shown, measured in a process of its own: the shell's
// small lists come from slabs that a process keeps, so a second opening in one process would
// reuse the first one's memory.
#pragma once

#include <optional>
#include <string>

namespace shelltree {

enum class HeapSubject { ShellTree, FileModel };

// In a child process of this program, opens the folder of entries children under the bench
// folders at root, and returns the heap bytes per child; nothing when the child failed.
std::optional<double> MeasureHeapPerChild(HeapSubject subject, const std::string& root,
                                          int entries);

// The child's side: when the arguments ask for a probe, runs it, prints the bytes per child
// and returns the exit status; nothing for other arguments. Called before anything else of
// the program has allocated a window.
std::optional<int> RunHeapProbe(int argc, char** argv);

} // namespace shelltree
