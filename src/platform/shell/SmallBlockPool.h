// Chunks of a few fixed sizes carved from large slabs, so that blocks allocated one after another
// lie next to each other: the item lists of one folder, sorted later, then share cache lines.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

namespace shell {

class SmallBlockPool {
public:
    static constexpr std::size_t granule = 16;
    static constexpr std::size_t classCount = 8; // chunks of 16 to 128 bytes
    static constexpr std::size_t largestChunk = granule * classCount;

    // The class of the smallest chunk that holds size bytes; size at most largestChunk.
    static constexpr std::size_t classOf(std::size_t size) {
        return size == 0 ? 0 : (size - 1) / granule;
    }
    static constexpr std::size_t chunkSize(std::size_t sizeClass) {
        return (sizeClass + 1) * granule;
    }

    // A chunk of the class, aligned to granule bytes; null when out of memory.
    void* allocate(std::size_t sizeClass);
    void release(void* chunk, std::size_t sizeClass);

private:
    struct FreeChunk {
        FreeChunk* next;
    };
    static constexpr std::size_t slabSize = 64 * 1024;

    std::mutex mutex_;
    std::array<FreeChunk*, classCount> free_{};
    // Slabs stay until the process ends; their chunks are reused.
    std::vector<std::unique_ptr<std::byte[]>> slabs_;
};

} // namespace shell
