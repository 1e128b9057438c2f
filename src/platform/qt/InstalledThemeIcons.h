// Icons found in the icon themes installed on the machine, without the application's theme: for a
// name its theme lacks (or when it has none, as without a desktop session), so that the tree shows
// an icon while the program's own theme stays as the program set it.
#pragma once

#include <QIcon>
#include <QString>

namespace shelltree {

// The icon of the name in the first of the installed fallback themes (Adwaita, breeze, hicolor)
// that has it, with a file per size found; a null icon when none has. Found once per name.
QIcon InstalledThemeIcon(const QString& name);

} // namespace shelltree
