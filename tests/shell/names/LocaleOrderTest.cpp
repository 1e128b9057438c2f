// Sibling order as a user of each language sees it. Each test runs in a process of its own whose
// environment names the locale (CMakeLists.txt), since a process reads its locale once.
#include "support/OnFixtureDrive.h"

#include <algorithm>
#include <cstdlib>

namespace shelltree {

namespace {

using namespace support;

class LocaleOrderTest : public OnFixtureDrive {
protected:
    // The folder's entries as CompareIDs sorts them: "Ordner" a folder, the rest files.
    std::vector<std::string> sortedNames() {
        tree.AddDir("Ordner");
        for (const char* file :
             {"Zebra", "\xC3\x84pfel", "apfel", "\xC3\xA9lan", "Eule", "item 10", "item 9"})
            tree.AddFile(file);
        Parsed drive = Parse(desktop.get(), "C:\\");
        ComPtr<IShellFolder> folder = Bind(desktop.get(), drive.list.get());
        return SortedListing(folder.get(), SHCONTF_FOLDERS | SHCONTF_NONFOLDERS).names;
    }
};

struct LocaleCase {
    const char* locale;
    std::vector<std::string> order;
};

TEST_F(LocaleOrderTest, ListsNamesInTheOrderOfTheLanguage) {
    const char* locale = std::getenv("LC_ALL");
    ASSERT_NE(locale, nullptr) << "run by ctest, which sets the locale";
    const LocaleCase cases[] = {
        {"de_DE.UTF-8",
         {"Ordner", "apfel", "\xC3\x84pfel", "\xC3\xA9lan", "Eule", "item 9", "item 10", "Zebra"}},
        {"C.UTF-8",
         {"Ordner", "apfel", "\xC3\x84pfel", "\xC3\xA9lan", "Eule", "item 9", "item 10", "Zebra"}},
        {"sv_SE.UTF-8",
         {"Ordner", "apfel", "\xC3\xA9lan", "Eule", "item 9", "item 10", "Zebra", "\xC3\x84pfel"}},
    };
    const auto found = std::find_if(std::begin(cases), std::end(cases), [&](const LocaleCase& c) {
        return c.locale == std::string(locale);
    });
    ASSERT_NE(found, std::end(cases)) << locale;
    EXPECT_EQ(sortedNames(), found->order);
}

} // namespace

} // namespace shelltree
