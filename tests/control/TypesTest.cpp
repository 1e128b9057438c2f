// The shared types as form resources and the control see them: one byte each, fixed ordinals,
// names by ordinal, option bits, and the record's field order.
#include "ShellTreeTypes.h"

#include "support/LeakCheckedTest.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace shelltree {

namespace {

class TypesTest : public support::LeakCheckedTest {};

TEST_F(TypesTest, TPidlsNamesFollowTheOrdinals) {
    // The size is checked while compiling, so a change of the underlying type stops the build
    // instead of failing a test.
    static_assert(sizeof(TPidls) == 1);
    // The position in this table is the expected ordinal, so the entries must stay in the order of
    // the enumeration.
    const std::pair<TPidls, std::string> cases[] = {
        {PIDL_DESKTOP, "PIDL_DESKTOP"},     {PIDL_PROGRAMS, "PIDL_PROGRAMS"},
        {PIDL_CONTROLS, "PIDL_CONTROLS"},   {PIDL_PRINTERS, "PIDL_PRINTERS"},
        {PIDL_PERSONAL, "PIDL_PERSONAL"},   {PIDL_FAVORITES, "PIDL_FAVORITES"},
        {PIDL_STARTUP, "PIDL_STARTUP"},     {PIDL_RECENT, "PIDL_RECENT"},
        {PIDL_SENDTO, "PIDL_SENDTO"},       {PIDL_BITBUCKET, "PIDL_BITBUCKET"},
        {PIDL_STARTMENU, "PIDL_STARTMENU"}, {PIDL_DESKTOPDIRECTORY, "PIDL_DESKTOPDIRECTORY"},
        {PIDL_DRIVES, "PIDL_DRIVES"},       {PIDL_NETWORK, "PIDL_NETWORK"},
        {PIDL_NETHOOD, "PIDL_NETHOOD"},     {PIDL_FONTS, "PIDL_FONTS"},
        {PIDL_TEMPLATES, "PIDL_TEMPLATES"},
    };
    // With the counts equal, the loop covers the whole name table, and a name added there without
    // an entry here is noticed. It is an assertion because the loop would otherwise ask for names
    // that may not exist.
    ASSERT_EQ(static_cast<int>(std::size(cases)), TPidlsNames.Count());
    for (std::size_t ordinal = 0; ordinal < std::size(cases); ++ordinal) {
        SCOPED_TRACE(cases[ordinal].second);
        EXPECT_EQ(static_cast<std::size_t>(cases[ordinal].first), ordinal);
        EXPECT_EQ(TPidlsNames.Name(static_cast<int>(ordinal)), cases[ordinal].second);
    }
}

TEST_F(TypesTest, TVisOptionsHoldOptionNInBitN) {
    static_assert(sizeof(TVisOptions) == 1);
    struct Case {
        TVisOptions set;
        std::uint8_t byte;
    };
    // The byte is the sum of the options' bits: TF_FOLDERS is bit 0 and TF_HIDDEN is bit 2, so
    // together they give 1 + 4 = 5. Each case is checked in both directions, from set to byte and
    // back.
    const Case cases[] = {
        {{}, 0},
        {{TF_FOLDERS}, 1},
        {{TF_NONFOLDERS}, 2},
        {{TF_HIDDEN}, 4},
        {{TF_FOLDERS, TF_HIDDEN}, 5},
        {{TF_FOLDERS, TF_NONFOLDERS, TF_HIDDEN}, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.byte));
        EXPECT_EQ(c.set.ToBits(), c.byte);
        EXPECT_EQ(TVisOptions::FromBits(c.byte), c.set);
    }
    const std::string names[] = {"TF_FOLDERS", "TF_NONFOLDERS", "TF_HIDDEN"};
    ASSERT_EQ(TVisOptionNames.Count(), TVisOptionCount);
    for (int ordinal = 0; ordinal < TVisOptionCount; ++ordinal)
        EXPECT_EQ(TVisOptionNames.Name(ordinal), names[ordinal]);
}

TEST_F(TypesTest, TNodeInfoStartsClearWithItsFieldsInOrder) {
    // A const object may be declared without an initialiser only if its type sets the members
    // itself, so this line also requires that TNodeInfo does so.
    const TNodeInfo info;
    EXPECT_EQ(info.RelPidl, nullptr);
    EXPECT_EQ(info.AbsPidl, nullptr);
    EXPECT_EQ(info.ShellFolder, nullptr);
    EXPECT_FALSE(info.Populated);
    EXPECT_LT(offsetof(TNodeInfo, RelPidl), offsetof(TNodeInfo, AbsPidl));
    EXPECT_LT(offsetof(TNodeInfo, AbsPidl), offsetof(TNodeInfo, ShellFolder));
    EXPECT_LT(offsetof(TNodeInfo, ShellFolder), offsetof(TNodeInfo, Populated));
}

} // namespace

} // namespace shelltree
