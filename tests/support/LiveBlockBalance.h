// A test fixture that fails a test which leaves more or fewer blocks of the shell's counted
// allocator alive than there were when it began.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>

namespace fake {

class LiveBlockBalance : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

private:
    std::size_t FLiveAtStart = 0;
};

} // namespace fake
