#include "shell/xdg/Locale.h"

#include <gtest/gtest.h>

namespace shelltree {

namespace xdg {
namespace {

TEST(LocaleTest, MessageLocalesTakeLanguageFirstThenTheFirstSetOfTheOthers) {
    const struct {
        VariableMap env;
        std::vector<std::string> locales;
    } cases[] = {
        {{}, {}},
        {{{"LANG", "de_DE.UTF-8"}}, {"de_DE.UTF-8"}},
        {{{"LC_MESSAGES", "fr_FR"}, {"LANG", "de_DE"}}, {"fr_FR"}},
        {{{"LC_ALL", "sv_SE"}, {"LC_MESSAGES", "fr_FR"}, {"LANG", "de_DE"}}, {"sv_SE"}},
        {{{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "de_DE"}}, {"de_DE"}},
        {{{"LANGUAGE", "pt_BR:pt::en"}, {"LC_ALL", "sv_SE"}}, {"pt_BR", "pt", "en", "sv_SE"}},
        {{{"LANGUAGE", ""}, {"LANG", "C"}}, {"C"}},
    };
    for (const auto& setting : cases) {
        EXPECT_EQ(MessageLocales(setting.env), setting.locales);
        EXPECT_EQ(MessagesLocale(setting.env),
                  setting.locales.empty() ? std::string() : setting.locales.front());
    }
}

TEST(LocaleTest, TheLanguageOfALocaleDropsEncodingAndModifier) {
    const std::pair<const char*, const char*> cases[] = {
        {"de_DE.UTF-8", "de_DE"},
        {"de_AT.UTF-8@euro", "de_AT"},
        {"sr@latin", "sr"},
        {"ja", "ja"},
        {"C", ""},
        {"C.UTF-8", ""},
        {"POSIX", ""},
        {"", ""},
    };
    for (const auto& [locale, language] : cases)
        EXPECT_EQ(LanguageOfLocale(locale), language) << locale;
}

} // namespace
} // namespace xdg

} // namespace shelltree
