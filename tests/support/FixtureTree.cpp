/*
 * Builds a directory tree on disk for a test and points drive letters at host directories, with
 * destructors undoing both. The Add methods resolve names through Path, create missing parents and
 * report trouble as test failures, while the constructor throws because nothing works without a
 * root. A MappedDrive restores the mapping it found at construction, so several on one letter must
 * go in reverse order of creation.
 */
#include "support/FixtureTree.h"

#include "shell/filesystem/DriveMap.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace shelltree {

namespace support {

namespace {

// The directories above a fixture path, so that each Add* can be called in any order.
bool makeParents(const std::string& path) {
    std::error_code error;
    // The return value is ignored because it is false for directories that already exist; only the
    // error code tells a failure.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    return !error;
}

} // namespace

// temp_directory_path follows TMPDIR, so a run on another file system meets its readdir order.
FixtureTree::FixtureTree() : FixtureTree(std::filesystem::temp_directory_path().string()) {}

FixtureTree::FixtureTree(const std::string& under) {
    // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and pattern
    // then holds the real name.
    std::string pattern = (std::filesystem::path(under) / "shelltree-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a fixture directory");
    FRoot = pattern;
    // mkdtemp creates the directory with mode 0700, which other users could not enter.
    chmod(FRoot.c_str(), 0755);
}

FixtureTree::~FixtureTree() {
    // The error code overloads keep file system errors from throwing out of the destructor. In the
    // loop, chmod runs before increment, which is when the iterator descends, so the contents of a
    // closed folder are reached too. Links are skipped because chmod would follow them and change
    // a target outside the tree.
    std::error_code error;
    // Folders made unreadable by a test must be opened up before they can be removed.
    for (auto it = std::filesystem::recursive_directory_iterator(
             FRoot, std::filesystem::directory_options::skip_permission_denied, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
        if (it->is_directory(error) && !it->is_symlink(error))
            chmod(it->path().c_str(), 0755);
    std::filesystem::remove_all(FRoot, error);
}

std::string FixtureTree::Path(std::string_view relative) const {
    return relative.empty() ? FRoot : FRoot + "/" + std::string(relative);
}

std::string FixtureTree::AddDir(std::string_view relative, unsigned mode) const {
    const std::string path = Path(relative);
    std::error_code error;
    std::filesystem::create_directories(path, error);
    // The explicit chmod makes the mode exact whatever the umask. It applies to the last directory
    // only; parents created on the way keep the default mode.
    if (error || chmod(path.c_str(), mode) != 0)
        ADD_FAILURE() << "cannot make the fixture folder " << relative;
    return path;
}

std::string FixtureTree::AddFile(std::string_view relative, std::string_view content) const {
    const std::string path = Path(relative);
    std::ofstream file;
    // If the parents cannot be made the stream stays closed, so the check below catches both
    // failures.
    if (makeParents(path))
        file.open(path, std::ios::binary);
    if (!file.is_open() || !(file << content))
        ADD_FAILURE() << "cannot write the fixture file " << relative;
    return path;
}

std::string FixtureTree::AddLink(std::string_view target, std::string_view relative) const {
    const std::string path = Path(relative);
    // The target is stored as given, not resolved through Path, so it may be missing, and a
    // relative one counts from the link's own directory.
    if (!makeParents(path) || symlink(std::string(target).c_str(), path.c_str()) != 0)
        ADD_FAILURE() << "cannot make the fixture link " << relative;
    return path;
}

std::string FixtureTree::AddFifo(std::string_view relative) const {
    const std::string path = Path(relative);
    if (!makeParents(path) || mkfifo(path.c_str(), 0644) != 0)
        ADD_FAILURE() << "cannot make the fixture FIFO " << relative;
    return path;
}

std::string FixtureTree::RewriteKeepingStamp(std::string_view relative,
                                             std::string_view content) const {
    const std::string path = Path(relative);
    struct stat before {};
    // A different size would give the change away, so a mismatch fails the test before the file is
    // touched.
    if (stat(path.c_str(), &before) != 0 ||
        static_cast<std::size_t>(before.st_size) != content.size()) {
        ADD_FAILURE() << "no fixture file of " << content.size() << " bytes at " << relative;
        return path;
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << content;
    // Closing flushes the buffered content; a write after utimensat would stamp the file with a
    // new time.
    file.close();
    const timespec times[2] = {before.st_atim, before.st_mtim};
    if (file.fail() || utimensat(AT_FDCWD, path.c_str(), times, 0) != 0)
        ADD_FAILURE() << "cannot rewrite the fixture file " << relative;
    return path;
}

MappedDrive::MappedDrive(char letter, std::string hostDir)
    : FLetter(letter), FPrevious(shell::DriveHostDir(letter)) {
    // FPrevious was read in the initializer list, before this call replaces the mapping.
    shell::MapDrive(letter, std::move(hostDir));
}

MappedDrive::MappedDrive(char letter) : FLetter(letter), FPrevious(shell::DriveHostDir(letter)) {
    Unmap();
}

void MappedDrive::Unmap() const {
    // FPrevious is left alone, so the destructor still restores the earlier mapping.
    shell::UnmapDrive(FLetter);
}

MappedDrive::~MappedDrive() {
    if (FPrevious)
        shell::MapDrive(FLetter, *FPrevious);
    else
        shell::UnmapDrive(FLetter);
}

} // namespace support

} // namespace shelltree
