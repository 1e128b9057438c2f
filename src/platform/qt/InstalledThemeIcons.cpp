#include "qt/InstalledThemeIcons.h"

#include <QFileInfo>
#include <QIconEngine>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

#include <map>
#include <utility>
#include <vector>

namespace shelltree {

namespace {

// The themes looked in, in order: the ones the project's setup installs, then the theme every
// other falls back to under freedesktop.org's icon theme rules.
const char* const fallbackThemes[] = {"Adwaita", "breeze", "hicolor"};

// One folder of a theme: where its files are and the size they are drawn at (0: any size).
struct ThemeFolder {
    QString path;
    int size;
};

// The folders below which themes live: Qt's own search path, and the icons folder of every XDG data
// folder ($XDG_DATA_HOME, then each of $XDG_DATA_DIRS).
QStringList themeRoots() {
    QStringList roots = QIcon::themeSearchPaths();
    for (const QString& data :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        roots.append(data + "/icons");
    roots.removeDuplicates();
    return roots;
}

// The folders of a theme, as its index.theme names them, under every root that holds it.
std::vector<ThemeFolder> themeFolders(const QString& theme) {
    std::vector<ThemeFolder> folders;
    for (const QString& root : themeRoots()) {
        const QString base = root + '/' + theme;
        if (!QFileInfo::exists(base + "/index.theme"))
            continue;
        QSettings index(base + "/index.theme", QSettings::IniFormat);
        const QStringList directories = index.value("Icon Theme/Directories").toStringList();
        for (const QString& directory : directories) {
            // Folders of doubled pixels draw their size at twice as many.
            if (index.value(directory + "/Scale", 1).toInt() != 1)
                continue;
            const bool scalable =
                index.value(directory + "/Type").toString().compare("Scalable") == 0;
            const int size = index.value(directory + "/Size").toInt();
            folders.push_back({base + '/' + directory, scalable ? 0 : size});
        }
    }
    return folders;
}

// The folders of every fallback theme, read once.
const std::vector<std::vector<ThemeFolder>>& fallbackFolders() {
    static const std::vector<std::vector<ThemeFolder>> folders = [] {
        std::vector<std::vector<ThemeFolder>> all;
        for (const char* theme : fallbackThemes)
            all.push_back(themeFolders(QString::fromLatin1(theme)));
        return all;
    }();
    return folders;
}

// An icon of files that answers to the name it was found by, as an icon of the theme would.
class NamedFileIcon final : public QIconEngine {
public:
    NamedFileIcon(QString name, QIcon files) : name_(std::move(name)), files_(std::move(files)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        files_.paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return files_.pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return files_.actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return files_.availableSizes(mode, state);
    }
    QString iconName() override { return name_; }
    QIconEngine* clone() const override { return new NamedFileIcon(name_, files_); }

private:
    QString name_;
    QIcon files_;
};

// The icon with every file of the name in one theme's folders; null when it has none.
QIcon iconInTheme(const std::vector<ThemeFolder>& folders, const QString& name) {
    QIcon files;
    for (const ThemeFolder& folder : folders)
        for (const char* extension : {".png", ".svg"}) {
            const QString file = folder.path + '/' + name + QLatin1String(extension);
            if (QFileInfo::exists(file))
                files.addFile(file, folder.size > 0 ? QSize(folder.size, folder.size) : QSize());
        }
    return files.isNull() ? QIcon() : QIcon(new NamedFileIcon(name, files));
}

} // namespace

QIcon InstalledThemeIcon(const QString& name) {
    // Names come from the namespace's icon names: a few dozen per process.
    static std::map<QString, QIcon> found;
    auto [slot, added] = found.try_emplace(name);
    if (added && !name.isEmpty() && !name.contains('/'))
        for (const std::vector<ThemeFolder>& theme : fallbackFolders()) {
            slot->second = iconInTheme(theme, name);
            if (!slot->second.isNull())
                break;
        }
    return slot->second;
}

} // namespace shelltree
