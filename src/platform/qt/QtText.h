// Text between the component library's strings (the namespace's ANSI code page, UTF-8 with stray
// bytes) and Qt's, losslessly: a stray byte is the lone surrogate U+DC00 + byte on Qt's side, so a
// text the user sees and sends back is the one the namespace gave.
#pragma once

#include "ShellTree/Export.h"

#include <QString>

#include <string>

namespace shelltree {

// Exported for the widget's library, which converts its paths the same way.
SHELLTREE_EXPORT QString ToQString(const std::string& text);
SHELLTREE_EXPORT std::string FromQString(const QString& text);

} // namespace shelltree
