// A FUSE file system of the tests' own, as slow as a hung server: its root holds a folder
// "inside" and a file "file", listed without their types. Every request but the listing itself is
// written to a log, then answered after a delay.
//
//     slow_fuse MOUNT-POINT LOG DELAY-SECONDS
//
// Mounted as "fuse.slowfs", a type no table of remote file systems holds. Prints "ready" once the
// kernel has opened the connection, then serves until it is unmounted or killed.
#define FUSE_USE_VERSION 31

#include <fuse.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

FILE* requestLog = nullptr;
unsigned delaySeconds = 0;

// Notes the request, then keeps the caller waiting.
void slowly(const char* request, const char* path) {
    std::fprintf(requestLog, "%s %s\n", request, path);
    std::fflush(requestLog);
    ::sleep(delaySeconds);
}

void* initialize(fuse_conn_info* connection, fuse_config* config) {
    // No attributes come with a listing, and none is kept: each question reaches this process.
    connection->want &= ~FUSE_CAP_READDIRPLUS;
    config->attr_timeout = 0;
    config->entry_timeout = 0;
    config->negative_timeout = 0;
    std::puts("ready");
    std::fflush(stdout);
    return nullptr;
}

int attributesOf(const char* path, struct stat* info, fuse_file_info*) {
    slowly("getattr", path);
    std::memset(info, 0, sizeof *info);
    const std::string_view name = path;
    if (name == "/" || name == "/inside") {
        info->st_mode = S_IFDIR | 0755;
        info->st_nlink = 2;
    } else if (name == "/file") {
        info->st_mode = S_IFREG | 0644;
        info->st_nlink = 1;
    } else {
        return -ENOENT;
    }
    return 0;
}

int fileSystemOf(const char* path, struct statvfs* info) {
    slowly("statfs", path);
    std::memset(info, 0, sizeof *info);
    return 0;
}

int accessTo(const char* path, int) {
    slowly("access", path);
    return 0;
}

int listing(const char* path, void* buffer, fuse_fill_dir_t fill, off_t, fuse_file_info*,
            fuse_readdir_flags) {
    if (std::string_view(path) != "/")
        return -ENOENT;
    for (const char* name : {".", "..", "inside", "file"})
        fill(buffer, name, nullptr, 0, fuse_fill_dir_flags{});
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4)
        return 2;
    requestLog = std::fopen(argv[2], "a");
    if (!requestLog)
        return 2;
    delaySeconds = static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10));
    fuse_operations operations{};
    operations.init = initialize;
    operations.getattr = attributesOf;
    operations.statfs = fileSystemOf;
    operations.access = accessTo;
    operations.readdir = listing;
    char* arguments[] = {argv[0],
                         const_cast<char*>("-f"),
                         const_cast<char*>("-s"),
                         const_cast<char*>("-o"),
                         const_cast<char*>("fsname=slowfs,subtype=slowfs"),
                         argv[1]};
    return fuse_main(static_cast<int>(std::size(arguments)), arguments, &operations, nullptr);
}
