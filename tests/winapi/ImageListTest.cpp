// The surface's image lists: names keep their index, each list is its own, and a handle that names
// no list (null, destroyed, made up) is answered as an empty list.
#include "winapi/CommCtrl.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace shelltree {

namespace {

TEST(ImageListTest, ANameIsAddedOnceAndKeepsItsIndexWithItsFallback) {
    const HIMAGELIST list = ImageList_Create(16);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(ImageList_GetIconSize(list), 16);
    EXPECT_EQ(ImageList_GetImageCount(list), 0);

    // Indexes are given out from 0 in the order of adding, and callers may hold on to them, so
    // adding a known name again must not move or replace anything.
    EXPECT_EQ(ImageList_AddIconName(list, "folder", "inode-directory"), 0);
    EXPECT_EQ(ImageList_AddIconName(list, "text-x-python", "text-x-generic"), 1);
    EXPECT_EQ(ImageList_AddIconName(list, "folder", "other"), 0) << "found, not added again";
    EXPECT_EQ(ImageList_GetImageCount(list), 2);
    EXPECT_EQ(ImageList_GetIconName(list, 1), "text-x-python");
    EXPECT_EQ(ImageList_GetIconFallbackName(list, 1), "text-x-generic");
    EXPECT_EQ(ImageList_GetIconFallbackName(list, 0), "inode-directory") << "the first add's";
    // The list holds indexes 0 and 1, so -1 and 2 are the nearest ones outside it.
    for (const int outside : {-1, 2, 1000}) {
        EXPECT_EQ(ImageList_GetIconName(list, outside), "") << outside;
        EXPECT_EQ(ImageList_GetIconFallbackName(list, outside), "") << outside;
    }
    EXPECT_TRUE(ImageList_Destroy(list));
}

TEST(ImageListTest, ListsAreApartAndASizeMustBePositive) {
    const HIMAGELIST small = ImageList_Create(16);
    const HIMAGELIST large = ImageList_Create(32);
    // Puts a name into the small list first: had the two lists shared their names, "b" would get
    // index 1 instead of 0.
    ImageList_AddIconName(small, "a", "");
    EXPECT_EQ(ImageList_AddIconName(large, "b", ""), 0);
    EXPECT_EQ(ImageList_GetIconName(large, 0), "b");
    EXPECT_EQ(ImageList_GetIconSize(large), 32);
    EXPECT_EQ(ImageList_Create(0), nullptr);
    EXPECT_EQ(ImageList_Create(-16), nullptr);
    ImageList_Destroy(small);
    ImageList_Destroy(large);
}

TEST(ImageListTest, AHandleThatNamesNoListIsAnEmptyListOfNoSize) {
    const HIMAGELIST destroyed = ImageList_Create(16);
    ImageList_AddIconName(destroyed, "folder", "");
    ASSERT_TRUE(ImageList_Destroy(destroyed));
    // Never dereferenced: a handle is looked up among the live lists first.
    const auto madeUp = reinterpret_cast<HIMAGELIST>(std::uintptr_t{0x1000});
    // The loop creates no list, since a new one might be given the destroyed list's address and
    // make that old handle valid again.
    for (const HIMAGELIST none : {HIMAGELIST{}, destroyed, madeUp}) {
        EXPECT_EQ(ImageList_GetImageCount(none), 0);
        EXPECT_EQ(ImageList_GetIconSize(none), 0);
        EXPECT_EQ(ImageList_GetIconName(none, 0), "");
        EXPECT_EQ(ImageList_GetIconFallbackName(none, 0), "");
        // The failure is -1 because 0 is the index of a first name.
        EXPECT_EQ(ImageList_AddIconName(none, "folder", ""), -1);
        // Destroying a list twice is refused, not carried out again.
        EXPECT_FALSE(ImageList_Destroy(none));
    }
}

} // namespace

} // namespace shelltree
