/*
 * Changes the locale variables inside the running process, opens the desktop, special folders,
 * start menu and drives again, and compares the names shown with a table for each language. The
 * names for parsing are gathered the same way but must not change. Each test builds its desktop
 * home first, and a language has to be set before a folder is opened or a name is asked for, since
 * the expected names follow the environment of that moment.
 */
#include "support/OnFixtureHome.h"

#include <algorithm>

namespace shelltree {

namespace {

using namespace support;

class TranslationsTest : public OnFixtureHome {
protected:
    // Null and the empty string are different settings: null removes the variable, "" leaves it
    // set but empty. All four variables are written on every call, so nothing remains from the row
    // before or from the environment the tests were started in.
    void setLanguage(const char* language, const char* lcAll, const char* lcMessages,
                     const char* lang) {
        const std::pair<const char*, const char*> settings[] = {
            {"LANGUAGE", language}, {"LC_ALL", lcAll}, {"LC_MESSAGES", lcMessages}, {"LANG", lang}};
        for (const auto& [name, value] : settings)
            if (value)
                setVariable(name, value);
            else
                unsetVariable(name);
    }
    Texts desktopFolderNames() const { return sortedNames(nullptr, SHCONTF_FOLDERS); }
    // The names for parsing of the desktop's items without a path, the start menu's categories
    // and the root drive, sorted, since the folders order by the names shown; each must parse back
    // to its item.
    Texts parseNames() const {
        // The lists from all three sources are read from the desktop, which is why a single
        // DisplayName and Parse through the desktop folder serve them all. Looping over the items
        // member of the returned object is sound because the reference bound to a member keeps the
        // whole temporary alive until the loop ends, so its lists can be moved out.
        std::vector<OwnedList> lists;
        for (OwnedList& item : Enumerate(desktop.get(), everything).items)
            if (PathOf(item.get()) == "<none>")
                lists.push_back(std::move(item));
        for (OwnedList& item : open(CSIDL_STARTMENU).items)
            lists.push_back(std::move(item));
        // Only the drive a test has mapped to "/" as R: is taken; without such a mapping this adds
        // nothing.
        for (OwnedList& drive : open(CSIDL_DRIVES).items)
            if (PathOf(drive.get()) == "R:\\")
                lists.push_back(std::move(drive));
        Texts names;
        for (const OwnedList& list : lists) {
            names.push_back(DisplayName(desktop.get(), list.get(), SHGDN_FORPARSING));
            const Parsed back = Parse(desktop.get(), names.back());
            // EXPECT and not ASSERT, since the fatal macros return without a value and cannot be
            // used in a function that returns one. The check of back.list below then keeps a
            // failed parse away from ListBytes.
            EXPECT_EQ(back.status, S_OK) << names.back();
            if (back.list) {
                EXPECT_EQ(ListBytes(back.list.get()), ListBytes(list.get())) << names.back();
            }
        }
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(TranslationsTest, TheDesktopsItemsAreNamedInTheLanguageTheEnvironmentAsksFor) {
    makeDesktopHome();
    // How the less plain rows resolve: "de_AT.UTF-8@euro" has its region and modifier passed over
    // and gives German, while pt_BR differs from pt_PT in the trash alone, Lixeira against Lixo.
    // "eo:nl" skips Esperanto, which has no names, and takes Dutch. With LC_ALL and LC_MESSAGES
    // empty, the Italian of LANG is used, so empty counts as not set; but LC_ALL "C" does count
    // and keeps the names English in spite of a German LANG.
    const struct {
        const char* language;
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        Texts names; // Documents, Computer, Network, Trash
    } cases[] = {
        {nullptr, nullptr, nullptr, nullptr, {"Documents", "Computer", "Network", "Trash"}},
        {nullptr, nullptr, nullptr, "C.UTF-8", {"Documents", "Computer", "Network", "Trash"}},
        {nullptr,
         nullptr,
         nullptr,
         "de_DE.UTF-8",
         {"Dokumente", "Computer", "Netzwerk", "Papierkorb"}},
        {nullptr,
         nullptr,
         nullptr,
         "de_AT.UTF-8@euro",
         {"Dokumente", "Computer", "Netzwerk", "Papierkorb"}},
        {nullptr,
         nullptr,
         nullptr,
         "fr_FR.UTF-8",
         {"Documents", "Ordinateur", "Réseau", "Corbeille"}},
        {nullptr, nullptr, nullptr, "es_ES.UTF-8", {"Documentos", "Equipo", "Red", "Papelera"}},
        {nullptr, nullptr, nullptr, "it_IT.UTF-8", {"Documenti", "Computer", "Rete", "Cestino"}},
        {nullptr, nullptr, nullptr, "pt_PT.UTF-8", {"Documentos", "Computador", "Rede", "Lixo"}},
        {nullptr, nullptr, nullptr, "pt_BR.UTF-8", {"Documentos", "Computador", "Rede", "Lixeira"}},
        {nullptr,
         nullptr,
         nullptr,
         "nl_NL.UTF-8",
         {"Documenten", "Computer", "Netwerk", "Prullenbak"}},
        {nullptr, nullptr, nullptr, "pl_PL.UTF-8", {"Dokumenty", "Komputer", "Sieć", "Kosz"}},
        {nullptr, nullptr, nullptr, "sv_SE.UTF-8", {"Dokument", "Dator", "Nätverk", "Papperskorg"}},
        {nullptr, nullptr, nullptr, "ru_RU.UTF-8", {"Документы", "Компьютер", "Сеть", "Корзина"}},
        {nullptr,
         nullptr,
         nullptr,
         "ja_JP.UTF-8",
         {"ドキュメント", "コンピューター", "ネットワーク", "ゴミ箱"}},
        {nullptr, nullptr, nullptr, "zh_CN.UTF-8", {"文档", "计算机", "网络", "回收站"}},
        // A language without translations, and a Chinese the library has none for, stay English.
        {nullptr, nullptr, nullptr, "eo.UTF-8", {"Documents", "Computer", "Network", "Trash"}},
        {nullptr, nullptr, nullptr, "zh_TW.UTF-8", {"Documents", "Computer", "Network", "Trash"}},
        // LANGUAGE, LC_ALL, LC_MESSAGES, LANG: the first one set decides.
        {"fr:de",
         "de_DE.UTF-8",
         nullptr,
         "sv_SE.UTF-8",
         {"Documents", "Ordinateur", "Réseau", "Corbeille"}},
        {"eo:nl",
         nullptr,
         nullptr,
         "de_DE.UTF-8",
         {"Documenten", "Computer", "Netwerk", "Prullenbak"}},
        {nullptr,
         "pl_PL.UTF-8",
         "de_DE.UTF-8",
         "sv_SE.UTF-8",
         {"Dokumenty", "Komputer", "Sieć", "Kosz"}},
        {nullptr,
         nullptr,
         "sv_SE.UTF-8",
         "de_DE.UTF-8",
         {"Dokument", "Dator", "Nätverk", "Papperskorg"}},
        {nullptr, "", "", "it_IT.UTF-8", {"Documenti", "Computer", "Rete", "Cestino"}},
        {nullptr, "C", nullptr, "de_DE.UTF-8", {"Documents", "Computer", "Network", "Trash"}},
    };
    for (const auto& setting : cases) {
        // A dash marks a variable that is not set and an empty one prints as nothing, so the trace
        // of a failed row shows which of the two it was.
        SCOPED_TRACE(std::string(setting.language ? setting.language : "-") + " " +
                     (setting.lcAll ? setting.lcAll : "-") + " " +
                     (setting.lcMessages ? setting.lcMessages : "-") + " " +
                     (setting.lang ? setting.lang : "-"));
        // The rows share one process, so names looked up for one row and then kept would fail the
        // next.
        setLanguage(setting.language, setting.lcAll, setting.lcMessages, setting.lang);
        // The order is compared too: the four translated items keep their places in every
        // language, even where the alphabet would put Computer before Documents, and the directory
        // entry comes after them.
        Texts expected = setting.names;
        expected.push_back("Desktop"); // the desktop directory's own folder keeps its name
        // Runs again for each row with the same path, so it relies on AddDir accepting a directory
        // that already exists.
        tree.AddDir("home/Desktop/Desktop");
        EXPECT_EQ(desktopFolderNames(), expected);
    }
}

TEST_F(TranslationsTest, SpecialFoldersTheDesktopRootAndTheRootDriveAreNamedInTheLanguage) {
    makeDesktopHome();
    // The mapping has to stay in scope for the whole loop, as the last name of each row is that of
    // this drive.
    const MappedDrive rootDrive('R', "/");
    const struct {
        const char* lang;
        Texts names; // desktop, printers, favorites, recent, start menu, control panel, drive
    } cases[] = {
        {"C.UTF-8",
         {"Desktop", "Printers", "Favorites", "Recent", "Start Menu", "Control Panel",
          "Local Disk (R:)"}},
        {"de_DE.UTF-8",
         {"Schreibtisch", "Drucker", "Favoriten", "Zuletzt verwendet", "Startmenü",
          "Systemsteuerung", "Lokaler Datenträger (R:)"}},
        {"ja_JP.UTF-8",
         {"デスクトップ", "プリンター", "お気に入り", "最近使用したもの", "スタート メニュー",
          "コントロール パネル", "ローカル ディスク (R:)"}},
    };
    for (const auto& setting : cases) {
        SCOPED_TRACE(setting.lang);
        // LANG is the last variable consulted, so these rows hold only while LANGUAGE, LC_ALL and
        // LC_MESSAGES do not name a language themselves.
        setVariable("LANG", setting.lang);
        Texts found;
        // The order must match that of the names in the table. The drive is added after these six,
        // so if R: were not listed, found would be one name short and the comparison would fail.
        for (int csidl : {CSIDL_DESKTOP, CSIDL_PRINTERS, CSIDL_FAVORITES, CSIDL_RECENT,
                          CSIDL_STARTMENU, CSIDL_CONTROLS})
            found.push_back(nameOf(Locate(csidl).list.get()));
        const Folder computer = open(CSIDL_DRIVES);
        for (const OwnedList& drive : computer.items)
            if (PathOf(drive.get()) == "R:\\")
                found.push_back(nameOf(drive.get()));
        EXPECT_EQ(found, setting.names);
    }
}

TEST_F(TranslationsTest, MenuCategoriesTakeTheDesktopsDirectoryFilesFirst) {
    makeDesktopHome();
    // Ends in a newline within the group, so that each file can append its own Categories line to
    // it.
    const std::string entry = "[Desktop Entry]\nType=Application\nExec=x\nName=App\n";
    tree.AddFile("system/applications/ide.desktop", entry + "Categories=Development;\n");
    tree.AddFile("system/applications/top.desktop", entry + "Categories=System;\n");
    tree.AddFile("system/applications/calc.desktop", entry + "Categories=Utility;\n");
    // The desktop's own names: System under the name menus give it, Development by category.
    tree.AddFile("system/desktop-directories/System-Tools.directory",
                 "[Desktop Entry]\nType=Directory\nName=System\nName[de]=Systemprogramme\n"
                 "Icon=applications-engineering\n");
    // Name and icon are chosen separately: the German name comes from this file even though its
    // icon is not used.
    tree.AddFile("system/desktop-directories/Development.directory",
                 "[Desktop Entry]\nType=Directory\nName=Development\nName[de]=Softwareentwicklung\n"
                 "Icon=/opt/icons/dev.png\n");
    // Unreadable as a directory file: ours is used.
    tree.AddFile("system/desktop-directories/Utility.directory", "Name=Broken\n");
    // Each "name=icon", in the folder's order, which follows the names.
    const struct {
        const char* lang;
        // In French neither directory file has a Name[fr], so Development and System show their
        // plain Name, while Accessoires and Paramètres are the library's own translations. The
        // rows also change order with the language: the utilities come first as Accessories but
        // last as Zubehör.
        Texts looks;
    } cases[] = {
        {"C.UTF-8",
         {"Accessories=applications-utilities", "Development=applications-development",
          "Settings=preferences-desktop", "System=applications-engineering"}},
        {"de_DE.UTF-8",
         {"Einstellungen=preferences-desktop", "Softwareentwicklung=applications-development",
          "Systemprogramme=applications-engineering", "Zubehör=applications-utilities"}},
        {"fr_FR.UTF-8",
         {"Accessoires=applications-utilities", "Development=applications-development",
          "Paramètres=preferences-desktop", "System=applications-engineering"}},
    };
    for (const auto& setting : cases) {
        SCOPED_TRACE(setting.lang);
        setVariable("LANG", setting.lang);
        // Opened anew in each round and after LANG is set, because both the names and their order
        // depend on it.
        const Folder menu = open(CSIDL_STARTMENU);
        Texts looks;
        // A file path is no theme icon: Development keeps the category's own.
        for (const OwnedList& item : menu.items)
            looks.push_back(nameOf(item.get()) + "=" + IconNameOf(item.get()));
        EXPECT_EQ(looks, setting.looks);
    }
}

// What is typed or stored names an item whatever the language it was shown in.
TEST_F(TranslationsTest, NamesForParsingAreTheSameInEveryLanguage) {
    makeDesktopHome();
    // Gives the start menu a category, so that names from the menu are among those compared.
    tree.AddFile("system/applications/calc.desktop",
                 "[Desktop Entry]\nType=Application\nExec=x\nName=Calc\nCategories=Utility;\n");
    const MappedDrive rootDrive('R', "/");
    setVariable("LANG", "C.UTF-8");
    // The English names are the reference, so the drive must be mapped and the menu filled before
    // this call. The later calls also parse each name back while the other language is set, which
    // shows that a stored name still finds its item there.
    const Texts english = parseNames();
    for (const char* lang : {"de_DE.UTF-8", "ja_JP.UTF-8"}) {
        SCOPED_TRACE(lang);
        setVariable("LANG", lang);
        EXPECT_EQ(parseNames(), english);
    }
}

} // namespace

} // namespace shelltree
