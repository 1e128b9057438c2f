// A directory tree on disk for the duration of a test, and a drive letter mapped onto it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace shelltree {

namespace support {

// A fresh directory under TMPDIR, readable by everyone so that a check run as an unprivileged
// user can reach it, and removed with everything in it, folders a test made unreadable included.
// Every Add* creates what it names at a slash-separated relative path with the directories above
// it, fails the test when it cannot, and returns the host path.
class FixtureTree {
public:
    FixtureTree();
    // Under another directory, for a tree on another file system.
    explicit FixtureTree(const std::string& under);
    ~FixtureTree();
    FixtureTree(const FixtureTree&) = delete;
    FixtureTree& operator=(const FixtureTree&) = delete;

    const std::string& Root() const { return FRoot; }
    // The host path of a relative path; the root for the empty one.
    std::string Path(std::string_view relative) const;

    std::string AddDir(std::string_view relative, unsigned mode = 0755) const;
    std::string AddFile(std::string_view relative, std::string_view content = {}) const;
    std::string AddLink(std::string_view target, std::string_view relative) const;
    std::string AddFifo(std::string_view relative) const;
    // Rewrites an existing file in place with content of the same size, then puts its times back,
    // so that only its content tells it from the file before.
    std::string RewriteKeepingStamp(std::string_view relative, std::string_view content) const;

private:
    std::string FRoot;
};

// Maps a drive letter for its life, then gives the letter back the mapping it had before, or none.
// Every test that maps a drive does it through one, so no mapping outlives its test.
class MappedDrive {
public:
    MappedDrive(char letter, std::string hostDir);
    // Leaves the letter unmapped for its life.
    explicit MappedDrive(char letter);
    ~MappedDrive();
    MappedDrive(const MappedDrive&) = delete;
    MappedDrive& operator=(const MappedDrive&) = delete;

    // Takes the letter away until the mapping before is put back, as when a drive goes.
    void Unmap() const;

private:
    char FLetter;
    std::optional<std::string> FPrevious;
};

} // namespace support

} // namespace shelltree
