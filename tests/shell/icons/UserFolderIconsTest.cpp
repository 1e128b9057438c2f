/*
 * Checks that the folders named in user-dirs.dirs get their own icons wherever they turn up:
 * through the drive, as special folders, in bookmarks and in the recent list. The fixture writes a
 * home with German folder names, so an icon can only come from the settings and not from an
 * English name. Later tests change the settings in the middle of a run and ask again by one route
 * at a time. Each of these routes has to notice the change by itself, because an earlier answer
 * may still be remembered.
 */
#include "shell/desktop/ItemIcons.h"
#include "shell/desktop/SpecialFolders.h"
#include "support/OnFixtureHome.h"

#include <map>

namespace shelltree {

namespace {

using namespace support;

// Builds the home on demand rather than in a set-up step, so that a test can set variables such as
// LANG first.
class UserFolderIconsTest : public OnFixtureHome {
protected:
    // A home whose user-dirs.dirs names every folder in German, as the user-dirs tool writes it.
    void makeGermanHome() {
        makeDesktopHome();
        std::string settings;
        // Writes one line for each folder, such as XDG_MUSIC_DIR="$HOME/Musik", and creates the
        // directory it names.
        for (const auto& [variable, dir, icon] : userFolders) {
            settings += std::string(variable) + "=\"$HOME/" + dir + "\"\n";
            tree.AddDir("home/" + std::string(dir));
        }
        tree.AddFile("home/.config/user-dirs.dirs", settings);
        // A folder no setting mentions: it serves as the plain case, and later as the new target
        // when a setting is moved.
        tree.AddDir("home/Sonstiges");
    }
    std::string iconOfPath(const std::string& path) const {
        const Parsed parsed = Parse(desktop.get(), path);
        // A path that does not parse gives a text no icon has, so the comparison fails with a
        // readable message instead of passing a null list on.
        return parsed.list ? IconNameOf(parsed.list.get()) : "<not parsed>";
    }

    struct UserFolder {
        const char* variable;
        const char* dir;
        const char* icon;
    };
    // Each row joins the variable, the folder's name in the home and the icon expected for it, so
    // the settings file and the expectations cannot drift apart.
    static constexpr UserFolder userFolders[] = {
        {"XDG_DESKTOP_DIR", "Schreibtisch", "user-desktop"},
        {"XDG_DOWNLOAD_DIR", "Downloads", "folder-download"},
        {"XDG_TEMPLATES_DIR", "Vorlagen", "folder-templates"},
        {"XDG_PUBLICSHARE_DIR", "Öffentlich", "folder-publicshare"},
        {"XDG_DOCUMENTS_DIR", "Dokumente", "folder-documents"},
        {"XDG_MUSIC_DIR", "Musik", "folder-music"},
        {"XDG_PICTURES_DIR", "Bilder", "folder-pictures"},
        {"XDG_VIDEOS_DIR", "Videos", "folder-videos"},
    };
};

TEST_F(UserFolderIconsTest, EachUserFolderHasItsIconReachedThroughADrive) {
    // The icons must be the same under a German and a neutral locale, since the settings name the
    // folders and the language does not.
    for (const char* lang : {"de_DE.UTF-8", "C.UTF-8"}) {
        SCOPED_TRACE(lang);
        setVariable("LANG", lang);
        makeGermanHome();
        for (const UserFolder& folder : userFolders) {
            EXPECT_EQ(iconOfPath(std::string("C:\\home\\") + folder.dir), folder.icon);
            // Open, it keeps its own icon.
            const Parsed parsed = Parse(desktop.get(), std::string("C:\\home\\") + folder.dir);
            ASSERT_TRUE(parsed.list);
            EXPECT_EQ(IconNameOf(parsed.list.get(), true), folder.icon);
        }
        EXPECT_EQ(iconOfPath("C:\\home"), "user-home");
        // Other folders, and a folder of the same name elsewhere, are plain folders.
        EXPECT_EQ(iconOfPath("C:\\home\\Sonstiges"), "folder");
        // This folder shares only its last component with the user's music folder. Matching by
        // name instead of by whole path would give it "folder-music".
        tree.AddDir("home/Sonstiges/Musik");
        EXPECT_EQ(iconOfPath("C:\\home\\Sonstiges\\Musik"), "folder");
        EXPECT_EQ(iconOfPath("C:\\home\\Dokumente\\Projects"), "folder");
    }
}

TEST_F(UserFolderIconsTest, TheFileSystemSpecialFoldersAndTheDesktopsDocumentsHaveTheirIcons) {
    makeGermanHome();
    // The same icons must come out when the folder is found by CSIDL instead of by path. The fonts
    // folder has no entry among the user folders and stays plain.
    const std::pair<int, const char*> cases[] = {
        {CSIDL_PERSONAL, "folder-documents"},
        {CSIDL_DESKTOPDIRECTORY, "user-desktop"},
        {CSIDL_TEMPLATES, "folder-templates"},
        {CSIDL_FONTS, "folder"},
    };
    for (const auto& [csidl, icon] : cases)
        EXPECT_EQ(IconNameOf(Locate(csidl).list.get()), icon) << csidl;
    const Listing top = Enumerate(desktop.get(), SHCONTF_FOLDERS);
    // Stops the test here if nothing was listed, since front() on an empty list is undefined. The
    // documents folder is expected as the first item.
    ASSERT_FALSE(top.items.empty());
    EXPECT_EQ(IconNameOf(top.items.front().get()), "folder-documents");
}

TEST_F(UserFolderIconsTest, BookmarksAndRecentFoldersOfUserFoldersHaveTheirIcons) {
    makeGermanHome();
    // A bookmark line is a URI, optionally followed by a space and a label. The third line has the
    // label "Zuhause", which is shown in place of the directory's name.
    tree.AddFile("home/.config/gtk-3.0/bookmarks", "file://" + tree.Path("home/Musik") + "\n" +
                                                       "file://" + tree.Path("home/Sonstiges") +
                                                       "\n" + "file://" + tree.Path("home") +
                                                       " Zuhause\n");
    tree.AddFile("home/.local/share/recently-used.xbel",
                 "<xbel version=\"1.0\"><bookmark href=\"file://" + tree.Path("home/Bilder") +
                     "\"/><bookmark href=\"file://" + tree.Path("home/Sonstiges") + "\"/></xbel>");
    const Folder favorites = open(CSIDL_FAVORITES);
    EXPECT_EQ(names(favorites), (Texts{"Musik", "Sonstiges", "Zuhause"}));
    EXPECT_EQ(icons(favorites), (Texts{"folder-music", "folder", "user-home"}));
    // Asked for as open, only the plain folder changes its icon; the music folder and the home
    // keep theirs.
    EXPECT_EQ(icons(favorites, true), (Texts{"folder-music", "folder-open", "user-home"}));
    const Folder recent = open(CSIDL_RECENT);
    EXPECT_EQ(names(recent), (Texts{"Bilder", "Sonstiges"}));
    EXPECT_EQ(icons(recent), (Texts{"folder-pictures", "folder"}));
}

TEST_F(UserFolderIconsTest, IconsFollowAChangedSettingsFile) {
    makeGermanHome();
    EXPECT_EQ(iconOfPath("C:\\home\\Musik"), "folder-music");
    // The new file has a single entry, so Musik loses its role and Sonstiges takes it over. The
    // lookup before this line matters: it gives the old answer a chance to be remembered.
    tree.AddFile("home/.config/user-dirs.dirs", "XDG_MUSIC_DIR=\"$HOME/Sonstiges\"\n");
    EXPECT_EQ(iconOfPath("C:\\home\\Musik"), "folder");
    EXPECT_EQ(iconOfPath("C:\\home\\Sonstiges"), "folder-music");
    // The environment variable wins over the file, which still names Sonstiges, and $HOME is
    // expanded in its value too.
    setVariable("XDG_MUSIC_DIR", "$HOME/Bilder");
    EXPECT_EQ(iconOfPath("C:\\home\\Bilder"), "folder-music");
}

// The folder is bound before the settings change and only listed after: the listing alone begins
// the user folders anew.
TEST_F(UserFolderIconsTest, AListingAfterTheSettingsChangedShowsTheNewIcons) {
    makeGermanHome();
    const Parsed home = Parse(desktop.get(), "C:\\home");
    ASSERT_TRUE(home.list);
    const ComPtr<IShellFolder> folder = Bind(desktop.get(), home.list.get());
    ASSERT_TRUE(folder);
    // Asks once under the old settings, so that an outdated answer could show up in the listing
    // below.
    EXPECT_EQ(iconOfPath("C:\\home\\Musik"), "folder-music");
    tree.AddFile("home/.config/user-dirs.dirs", "XDG_MUSIC_DIR=\"$HOME/Sonstiges\"\n");
    const Listing listing = Enumerate(folder.get(), SHCONTF_FOLDERS);
    ASSERT_EQ(listing.status, S_OK);
    // Listed items are relative to the home folder. Each is joined to the home's own list before
    // its icon is asked for, since the icon depends on where the item lies.
    std::map<std::string, std::string> iconOfName;
    for (const OwnedList& item : listing.items)
        iconOfName[DisplayName(folder.get(), item.get())] =
            IconNameOf(JoinLists(home.list.get(), item.get()).get());
    // A name missing from the listing gives an empty string through operator[], so the comparison
    // fails in that case too.
    EXPECT_EQ(iconOfName["Sonstiges"], "folder-music");
    EXPECT_EQ(iconOfName["Musik"], "folder");
}

// Nothing lists or parses between the lookup of a special folder and the question of its icon, and
// the entry points are left out: the lookup alone begins the user folders anew.
TEST_F(UserFolderIconsTest, ASpecialFolderLookedUpAfterTheSettingsChangedHasItsNewIcon) {
    makeGermanHome();
    // The old answer for Sonstiges is fetched first, before the same folder becomes the documents
    // folder.
    EXPECT_EQ(iconOfPath("C:\\home\\Sonstiges"), "folder");
    tree.AddFile("home/.config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Sonstiges\"\n");
    LPITEMIDLIST located = nullptr;
    ASSERT_EQ(shell::LocateSpecialFolder(CSIDL_PERSONAL, &located), S_OK);
    // Takes over the raw list only after the lookup has succeeded; the assertion above leaves the
    // test otherwise.
    const OwnedList documents(located);
    EXPECT_EQ(shell::IconOfList(documents.get(), false).name, "folder-documents");
}

} // namespace

} // namespace shelltree
