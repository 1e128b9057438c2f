// A temporary directory tree for one test, removed afterwards.
#pragma once

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string>
#include <string_view>
#include <sys/stat.h>

namespace xdg::testing {

class FixtureTree {
public:
    FixtureTree() {
        std::string pattern = (std::filesystem::temp_directory_path() / "xdg-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            ADD_FAILURE() << "mkdtemp failed";
        root_ = pattern;
    }
    FixtureTree(const FixtureTree&) = delete;
    FixtureTree& operator=(const FixtureTree&) = delete;
    ~FixtureTree() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    const std::string& root() const { return root_; }
    std::string Path(std::string_view relative) const {
        return root_ + "/" + std::string(relative);
    }

    // Writes the file, making its parent directories; returns its path.
    std::string Write(std::string_view relative, std::string_view content) const {
        const std::filesystem::path path = Path(relative);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }

    // Rewrites the file in place with content of the same size, then puts its times back, so
    // that only its content tells it from the file before.
    void RewriteKeepingStamp(std::string_view relative, std::string_view content) const {
        const std::string path = Path(relative);
        struct stat before {};
        ASSERT_EQ(::stat(path.c_str(), &before), 0);
        ASSERT_EQ(static_cast<std::size_t>(before.st_size), content.size());
        std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
        const timespec times[2] = {before.st_atim, before.st_mtim};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    }

    std::string MakeDir(std::string_view relative) const {
        std::filesystem::create_directories(Path(relative));
        return Path(relative);
    }

private:
    std::string root_;
};

} // namespace xdg::testing
