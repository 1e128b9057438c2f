#include "shell/folder/Translations.h"

#include "shell/xdg/Environment.h"
#include "shell/xdg/Locale.h"

#include <QString>
#include <QTranslator>
#include <map>
#include <memory>
#include <mutex>

#ifdef SHELLTREE_TRANSLATIONS
// Qt's resource compiler names the registration of the compiled-in translations at global scope.
int qInitResources_shell_translations();
#endif

namespace shelltree {

namespace shell {

namespace {

// Where the build puts the compiled translations, "shell_<language>.qm".
constexpr const char* translationsDir = ":/shell/translations";

// The translations built into the library, registered here, before their first use: a static
// library's resource that no unit names would be left out of the program. Where the build had no
// Linguist tools there are none, and every text stays English.
void registerTranslations() {
#ifdef SHELLTREE_TRANSLATIONS
    qInitResources_shell_translations();
#endif
}

class Translators {
public:
    Translators() { registerTranslations(); }

    // The translator of a language ("de_DE" finds shell_de_DE, else shell_de); null when the
    // library has none for it.
    const QTranslator* of(const std::string& language) {
        auto [slot, added] = byLanguage_.try_emplace(language);
        if (added) {
            auto translator = std::make_unique<QTranslator>();
            if (translator->load(QString::fromStdString("shell_" + language),
                                 QString::fromLatin1(translationsDir)))
                slot->second = std::move(translator);
        }
        return slot->second.get();
    }

private:
    // Locale names come from the environment: a handful per process. Null: none for it.
    std::map<std::string, std::unique_ptr<QTranslator>> byLanguage_;
};

} // namespace

std::string Translated(const char* english) {
    static std::mutex mutex;
    static Translators translators;
    std::lock_guard lock(mutex);
    for (const std::string& locale : xdg::MessageLocales(xdg::ProcessEnvironment())) {
        const std::string language = xdg::LanguageOfLocale(locale);
        if (language.empty())
            break;
        if (const QTranslator* translator = translators.of(language)) {
            const QString text = translator->translate("shell", english);
            if (!text.isEmpty())
                return text.toStdString();
        }
    }
    return english;
}

} // namespace shell

} // namespace shelltree
