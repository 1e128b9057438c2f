#include "support/FixtureTree.h"

#include "shell/DriveMap.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

namespace fake {

FixtureTree::FixtureTree() {
    std::string pattern = (std::filesystem::temp_directory_path() / "shelltree-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a fixture directory");
    FRoot = pattern;
}

FixtureTree::~FixtureTree() {
    std::error_code ignored;
    std::filesystem::remove_all(FRoot, ignored);
}

void FixtureTree::AddDir(std::string_view relative) const {
    std::filesystem::create_directories(std::filesystem::path(FRoot) / relative);
}

void FixtureTree::AddFile(std::string_view relative) const {
    std::ofstream(std::filesystem::path(FRoot) / relative);
}

MappedDrive::MappedDrive(char letter, std::string hostDir)
    : FLetter(letter), FPrevious(shell::DriveHostDir(letter)) {
    shell::MapDrive(letter, std::move(hostDir));
}

MappedDrive::~MappedDrive() {
    if (FPrevious)
        shell::MapDrive(FLetter, *FPrevious);
    else
        shell::UnmapDrive(FLetter);
}

} // namespace fake
