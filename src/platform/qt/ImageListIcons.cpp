/*
 * Turns image list indexes into icons. Icon answers from FCache where it can, and otherwise passes
 * the list's name and fallback name to Resolve, which searches the themes and ends at a style icon
 * picked by StyleFallback. Cached icons belong to the indexes of one list, so changing the list
 * empties the cache.
 */
#include "qt/ImageListIcons.h"

#include "qt/InstalledThemeIcons.h"
#include "qt/QtText.h"

#include <QApplication>
#include <QStyle>

#include <string>

namespace shelltree {

namespace {

QIcon ThemedIcon(const QString& name) {
    return QIcon::fromTheme(name);
}

QStyle::StandardPixmap StyleFallback(const QString& name) {
    // "network-workgroup" has to be caught here, before the plain "network" test below would make
    // it a network drive.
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
    if (static_cast<std::size_t>(index) < FCache.size() && !FCache[index].isNull())
        return FCache[index]; // a list keeps its names at their indexes
    // Not cached, so the index gets its own icon if the list later grows to hold it.
    if (index >= ImageList_GetImageCount(FImages))
        return Resolve({}); // a stale index still shows something
    // Index 7 with 3 entries grows the cache to 8; entries 3 to 6 stay null, that is, unresolved.
    if (static_cast<std::size_t>(index) >= FCache.size())
        FCache.resize(index + 1);
    QIcon& icon = FCache[index];
    icon = Resolve(ToQString(ImageList_GetIconName(FImages, index)),
                   ToQString(ImageList_GetIconFallbackName(FImages, index)));
    return icon;
}

QIcon TImageListIcons::Resolve(const QString& name, const QString& fallback) {
    if (!name.isEmpty()) {
        // "text-x-python" -> "text-x-generic", "folder-remote" -> "folder"
        const QString kind = name.section('-', 0, 0);
        // "folder-remote" without a fallback tries "folder-remote", "folder-x-generic" and
        // "folder", first through one finder, then the other.
        const QString candidates[] = {name, fallback, kind + "-x-generic", kind};
        // The application's theme first, in every spelling, so its look wins; then the installed
        // themes, which the application's theme need not be.
        for (QIcon (*find)(const QString&) : {&ThemedIcon, &InstalledThemeIcon})
            for (const QString& candidate : candidates) {
                QIcon icon = candidate.isEmpty() ? QIcon() : find(candidate);
                if (!icon.isNull())
                    return icon;
            }
    }
    // The original name decides, not the fallback; an empty name matches no test and gives the
    // file icon.
    return QApplication::style()->standardIcon(StyleFallback(name));
}

} // namespace shelltree
