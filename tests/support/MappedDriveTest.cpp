// A mapped drive gives its letter back as it found it, so that no test's drive outlives the test.
#include "support/FixtureTree.h"

#include "shell/filesystem/DriveMap.h"

#include <gtest/gtest.h>

namespace shelltree {

namespace support {
namespace {

TEST(MappedDriveTest, PutsBackTheMappingItFoundOrNone) {
    const struct {
        const char* name;
        std::optional<std::string> before; // nothing: the letter is not mapped
    } cases[] = {
        {"over a mapping", "/srv/before"},
        {"over no mapping", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.before)
            shell::MapDrive('M', *c.before);
        else
            shell::UnmapDrive('M');
        {
            const MappedDrive mapped('M', "/srv/mapped");
            EXPECT_EQ(shell::DriveHostDir('M'), "/srv/mapped");
            {
                const MappedDrive inner('M', "/srv/inner");
                EXPECT_EQ(shell::DriveHostDir('M'), "/srv/inner");
            }
            EXPECT_EQ(shell::DriveHostDir('M'), "/srv/mapped");
            {
                const MappedDrive none('M');
                EXPECT_EQ(shell::DriveHostDir('M'), std::nullopt);
            }
            EXPECT_EQ(shell::DriveHostDir('M'), "/srv/mapped");
            mapped.Unmap();
            EXPECT_EQ(shell::DriveHostDir('M'), std::nullopt);
        }
        EXPECT_EQ(shell::DriveHostDir('M'), c.before);
    }
    shell::UnmapDrive('M');
}

} // namespace
} // namespace support

} // namespace shelltree
