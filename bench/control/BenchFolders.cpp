/*
 * Builds the directories the benchmarks open and spells the paths into them. Both public
 * constructors hand a new FixtureRoot to the private one, which makes the sized folders, the bare
 * ones and the chain; Existing stores a path and touches no disk. Names depend on the index alone,
 * so a second process given the same root and sizes arrives at the same paths. A failed mkdir or
 * open ends construction with an exception.
 */
#include "BenchFolders.h"

#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace shelltree {

namespace {

// A 12-character name for entry i of a folder: seven letters that scatter the names over the
// alphabet, then i in five base-26 letters so that no two names of one folder are the same.
// Every third name starts with a capital; files end in ".txt" after eight characters.
std::string entryName(int i, bool folder) {
    std::uint64_t mix = static_cast<std::uint64_t>(i) * 0x9E3779B97F4A7C15ull;
    // The product's low bits depend on the low bits of i alone; folding the high ones in lets them
    // reach the first letters taken below.
    mix ^= mix >> 29;
    std::string name;
    for (int k = 0; k < (folder ? 7 : 3); ++k, mix /= 26)
        name += static_cast<char>('a' + mix % 26);
    // Least significant digit first: i = 27 gives "bbaaa". Five digits tell 26^5 = 11,881,376
    // entries apart.
    for (int k = 0, rest = i; k < 5; ++k, rest /= 26)
        name += static_cast<char>('a' + rest % 26);
    if (i % 3 == 0)
        name[0] = static_cast<char>(name[0] - 'a' + 'A');
    return folder ? name : name + ".txt";
}

void makeDir(const std::string& path) {
    // mkdir also fails on a path that exists, so a size listed twice throws at its second turn.
    if (mkdir(path.c_str(), 0755) != 0)
        throw std::runtime_error("cannot create " + path);
}

void makeFile(const std::string& path) {
    const int fd = open(path.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
    if (fd < 0)
        throw std::runtime_error("cannot create " + path);
    close(fd);
}

// Fills dir with entries names, the even ones folders.
void fillFolder(const std::string& dir, int entries) {
    for (int i = 0; i < entries; ++i) {
        const bool folder = i % 2 == 0;
        const std::string path = dir + "/" + entryName(i, folder);
        folder ? makeDir(path) : makeFile(path);
    }
}

std::string levelName(int level) {
    char name[8];
    std::snprintf(name, sizeof name, "lv%02d", level);
    return name;
}

constexpr int chainSiblings = 20;
constexpr const char* fixturePrefix = "bench-shelltree";

} // namespace

BenchFolders::BenchFolders(const std::vector<int>& sizes, const std::vector<int>& bareSizes)
    : BenchFolders(std::make_unique<FixtureRoot>(fixturePrefix), sizes, bareSizes) {}

BenchFolders::BenchFolders(const std::string& parent, const std::vector<int>& sizes,
                           const std::vector<int>& bareSizes)
    : BenchFolders(std::make_unique<FixtureRoot>(fixturePrefix, parent), sizes, bareSizes) {}

// FRoot reads FOwned, which works because the class declares FOwned first: members are initialized
// in declaration order.
BenchFolders::BenchFolders(std::unique_ptr<FixtureRoot> owned, const std::vector<int>& sizes,
                           const std::vector<int>& bareSizes)
    : FOwned(std::move(owned)), FRoot(FOwned->path()) {
    makeFile(FRoot + "/notes.txt");
    for (int entries : sizes) {
        makeDir(Folder(entries));
        fillFolder(Folder(entries), entries);
    }
    for (int entries : bareSizes) {
        makeDir(BareFolder(entries));
        for (int i = 1; i <= entries; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "/f%06d", i);
            makeFile(BareFolder(entries) + name);
        }
    }
    std::string level = FRoot + "/deep";
    makeDir(level);
    // Each pass fills the current level, then makes the next one in it. The last pass makes lv30
    // and fills nothing below, so lv30 stays empty while deep and lv01 to lv29 hold 20 siblings
    // each.
    for (int depth = 1; depth <= chainDepth; ++depth) {
        fillFolder(level, chainSiblings);
        level += "/" + levelName(depth);
        makeDir(level);
    }
}

BenchFolders BenchFolders::Existing(std::string root) {
    return BenchFolders(std::move(root));
}

BenchFolders::~BenchFolders() = default;

BenchFolders::BenchFolders(BenchFolders&& other) noexcept = default;

std::vector<std::string> BenchFolders::ChainListings() const {
    std::vector<std::string> dirs{FRoot + "/deep"};
    // Stops short of chainDepth: lv30 is found by listing lv29, so the result has 30 paths.
    for (int depth = 1; depth < chainDepth; ++depth)
        dirs.push_back(dirs.back() + "/" + levelName(depth));
    return dirs;
}

std::string BenchFolders::ChainTarget() {
    std::string path = "C:\\deep";
    for (int depth = 1; depth <= chainDepth; ++depth)
        path += "\\" + levelName(depth);
    return path;
}

} // namespace shelltree
