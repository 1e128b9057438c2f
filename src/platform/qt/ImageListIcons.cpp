#include "qt/ImageListIcons.h"

#include "qt/WidgetPeer.h"

#include <QApplication>
#include <QStandardPaths>
#include <QStyle>

#include <string>

namespace shelltree {

namespace {

// Without a desktop session Qt knows neither where themes live nor which one to use; the
// installed one is Adwaita.
void EnsureTheme() {
    static const bool done = [] {
        QStringList paths = QIcon::themeSearchPaths();
        for (const QString& dir :
             QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
            if (!paths.contains(dir + "/icons"))
                paths.append(dir + "/icons");
        QIcon::setThemeSearchPaths(paths);
        if (QIcon::themeName().isEmpty() || !QIcon::hasThemeIcon("folder"))
            QIcon::setThemeName("Adwaita");
        return true;
    }();
    (void)done;
}

QStyle::StandardPixmap StyleFallback(const QString& name) {
    if (name.startsWith("folder") || name.startsWith("inode-directory") || name == "user-home" ||
        name.startsWith("user-desktop") || name.startsWith("network-workgroup"))
        return QStyle::SP_DirIcon;
    if (name.startsWith("drive-") || name.startsWith("media-"))
        return QStyle::SP_DriveHDIcon;
    if (name == "computer")
        return QStyle::SP_ComputerIcon;
    if (name.startsWith("user-trash"))
        return QStyle::SP_TrashIcon;
    if (name.startsWith("network"))
        return QStyle::SP_DriveNetIcon;
    return QStyle::SP_FileIcon;
}

} // namespace

void TImageListIcons::SetImageList(HIMAGELIST images) {
    FImages = images;
    FCache.clear();
}

int TImageListIcons::IconSize() const {
    return FImages ? ImageList_GetIconSize(FImages) : 16;
}

QIcon TImageListIcons::Icon(int index) {
    if (!FImages || index < 0)
        return {};
    if (index >= ImageList_GetImageCount(FImages))
        return Resolve({}); // a stale index still shows something
    if (static_cast<std::size_t>(index) >= FCache.size())
        FCache.resize(index + 1);
    QIcon& icon = FCache[index];
    if (icon.isNull())
        icon = Resolve(ToQString(ImageList_GetIconName(FImages, index)),
                       ToQString(ImageList_GetIconFallbackName(FImages, index)));
    return icon;
}

QIcon TImageListIcons::Resolve(const QString& name, const QString& fallback) {
    EnsureTheme();
    if (!name.isEmpty()) {
        QIcon themed = QIcon::fromTheme(name);
        if (!themed.isNull())
            return themed;
        // "text-x-python" -> "text-x-generic", "folder-remote" -> "folder"
        const QString kind = name.section('-', 0, 0);
        for (const QString& generic : {fallback, kind + "-x-generic", kind}) {
            QIcon icon = generic.isEmpty() ? QIcon() : QIcon::fromTheme(generic);
            if (!icon.isNull())
                return icon;
        }
    }
    return QApplication::style()->standardIcon(StyleFallback(name));
}

} // namespace shelltree
