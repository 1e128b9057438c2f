#include "ShlObj.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

// Callers read these records at their published offsets.
TEST(Layout, RecordsSitAtTheirPublishedOffsets) {
    EXPECT_EQ(offsetof(STRRET, uOffset), 4u);
    EXPECT_EQ(offsetof(STRRET, pOleStr), 4u);
    EXPECT_EQ(offsetof(SHFILEINFOA, iIcon), 4u);
    EXPECT_EQ(offsetof(SHFILEINFOA, dwAttributes), 8u);
    EXPECT_EQ(offsetof(SHFILEINFOA, szDisplayName), 12u);
    EXPECT_EQ(offsetof(SHFILEINFOA, szTypeName), 272u);
    EXPECT_EQ(sizeof(SHITEMID), 3u);
}

// Counts are read from any byte, so items can follow each other without padding.
TEST(Layout, ItemCountIsLittleEndianAtAnyByte) {
    const unsigned char list[] = {0xAA, 0x05, 0x00, 'x', 'y', 'z', 0x00, 0x00};
    const auto* item = reinterpret_cast<const SHITEMID*>(list + 1);
    WORD count;
    std::memcpy(&count, &item->cb, sizeof count);
    EXPECT_EQ(count, 5);
    EXPECT_EQ(item->abID[0], 'x');
}

} // namespace
