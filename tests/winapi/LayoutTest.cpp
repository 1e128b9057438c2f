#include "winapi/ShlObj.h"

#include <cstddef>
#include <gtest/gtest.h>

namespace shelltree {

namespace {

// Callers read these records at their published offsets.
TEST(Layout, RecordsSitAtTheirPublishedOffsets) {
    EXPECT_EQ(offsetof(STRRET, uOffset), 4u);
    EXPECT_EQ(offsetof(STRRET, pOleStr), 4u);
    EXPECT_EQ(offsetof(SHFILEINFOA, iIcon), 4u);
    EXPECT_EQ(offsetof(SHFILEINFOA, dwAttributes), 8u);
    EXPECT_EQ(offsetof(SHFILEINFOA, szDisplayName), 12u);
    EXPECT_EQ(offsetof(SHFILEINFOA, szTypeName), 272u);
    // Items follow each other without padding: the data start right after the 16-bit count.
    EXPECT_EQ(offsetof(SHITEMID, cb), 0u);
    EXPECT_EQ(offsetof(SHITEMID, abID), 2u);
    EXPECT_EQ(sizeof(SHITEMID), 3u);
}

} // namespace

} // namespace shelltree
