// Pixmaps for the icon names of an image list, from the icon theme, with fallbacks so that no
// index of the list shows a blank icon. Resolved once per index.
#pragma once

#include "winapi/CommCtrl.h"

#include <QIcon>

#include <vector>

namespace shelltree {

class TImageListIcons {
public:
    void SetImageList(HIMAGELIST images);
    HIMAGELIST ImageList() const { return FImages; }
    int IconSize() const; // 16 without a list

    // The icon of the index; a null icon only when there is no image list or no index (< 0).
    QIcon Icon(int index);

    // The icon of the name, else of the list's more generic fallback name, else of a generic one
    // of its kind: from the application's theme, else from the installed themes, which leaves
    // the application's theme as it is; else a style icon.
    static QIcon Resolve(const QString& name, const QString& fallback = {});

private:
    HIMAGELIST FImages = nullptr;
    std::vector<QIcon> FCache; // by index; null: not resolved yet
};

} // namespace shelltree
