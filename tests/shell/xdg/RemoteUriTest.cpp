#include "shell/xdg/RemoteUri.h"

#include <gtest/gtest.h>

namespace shelltree {

namespace xdg {
namespace {

TEST(RemoteUriTest, LocationsOfOtherMachinesAndWhereTheVirtualFileSystemShowsThem) {
    const struct {
        const char* uri;
        const char* name; // null: no remote location
        const char* gvfs; // null: none
    } cases[] = {
        {"sftp://example.com/home/ann", "ann", "sftp:host=example.com/home/ann"},
        {"SFTP://ann@example.com:2222/srv/My%20Files/", "My Files",
         "sftp:host=example.com,port=2222,user=ann/srv/My Files"},
        {"sftp://ann:secret@example.com", "example.com", "sftp:host=example.com,user=ann"},
        {"ftp://mirror.org/pub/../pub/debian", "debian", "ftp:host=mirror.org/pub/debian"},
        {"smb://nas/public", "public", "smb-share:server=nas,share=public"},
        {"smb://bob@nas/public/Photos/2024", "2024",
         "smb-share:server=nas,share=public,user=bob/Photos/2024"},
        {"smb://nas", "nas", nullptr},
        {"smb://nas/", "nas", nullptr},
        {"dav://cloud.org/remote.php", "remote.php", nullptr},
        {"sftp://a%2Fb@host/x", "x", nullptr}, // a user name the folder name cannot hold
        {"file:///home/ann", nullptr, nullptr},
        {"sftp:///no/host", nullptr, nullptr},
        {"sftp://[::1]/x", nullptr, nullptr},
        {"sftp://host:port/x", nullptr, nullptr},
        {"sftp://host/bad%zz", nullptr, nullptr},
        {"sftp://host/nul%00", nullptr, nullptr},
        {"://host/x", nullptr, nullptr},
        {"1abc://host/x", nullptr, nullptr},
        {"/just/a/path", nullptr, nullptr},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.uri);
        const std::optional<RemoteLocation> location = ParseRemoteUri(entry.uri);
        ASSERT_EQ(location.has_value(), entry.name != nullptr);
        if (!location)
            continue;
        EXPECT_EQ(RemoteDisplayName(*location), entry.name);
        const std::optional<std::string> gvfs = GvfsRelativePath(*location);
        EXPECT_EQ(gvfs.value_or("<none>"), entry.gvfs ? entry.gvfs : "<none>");
    }
}

} // namespace
} // namespace xdg

} // namespace shelltree
