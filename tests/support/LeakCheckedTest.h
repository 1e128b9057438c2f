// The base of every fixture whose test reaches the namespace. When the fixture is gone, with
// everything its test and its members held, the process's counted allocator holds as many live
// blocks as when it was made: every item ID list and text taken was given back, whichever
// namespace handed it out (a fake's allocator takes its blocks from the same one).
#pragma once

#include <gtest/gtest.h>

#include <cstddef>

namespace shelltree {

namespace support {

class LeakCheckedTest : public ::testing::Test {
protected:
    LeakCheckedTest();
    ~LeakCheckedTest() override;

    // Blocks taken since the fixture was made and not given back; negative when more went back.
    std::ptrdiff_t BlocksKeptSinceStart() const;

private:
    std::size_t FLiveAtStart;
};

} // namespace support

} // namespace shelltree
