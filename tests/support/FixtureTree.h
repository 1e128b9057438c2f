// A directory tree on disk for the duration of a test, and a drive letter mapped onto it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fake {

// A fresh empty directory under the system's temporary directory, removed with everything in it.
class FixtureTree {
public:
    FixtureTree();
    ~FixtureTree();
    FixtureTree(const FixtureTree&) = delete;
    FixtureTree& operator=(const FixtureTree&) = delete;

    const std::string& Root() const { return FRoot; }
    // Creates the directory at a slash-separated relative path, with its parents.
    void AddDir(std::string_view relative) const;
    // Creates an empty file at a relative path; its directory must exist.
    void AddFile(std::string_view relative) const;

private:
    std::string FRoot;
};

// Maps a drive letter for the duration of a test, then restores the letter's previous mapping.
class MappedDrive {
public:
    MappedDrive(char letter, std::string hostDir);
    ~MappedDrive();
    MappedDrive(const MappedDrive&) = delete;
    MappedDrive& operator=(const MappedDrive&) = delete;

private:
    char FLetter;
    std::optional<std::string> FPrevious;
};

} // namespace fake
