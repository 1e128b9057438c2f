/*
 * Converts text both ways through UTF-16: AnsiToWide and WideToAnsi do the code-page work, and the
 * buffers are only recast, as QChar and char16_t have the same size.
 */
#include "qt/QtText.h"

#include "winapi/TextConv.h"

#include <optional>

namespace shelltree {

QString ToQString(const std::string& text) {
    const std::u16string wide = AnsiToWide(text);
    // The length is passed along, so a NUL inside the text does not end it.
    return QString(reinterpret_cast<const QChar*>(wide.data()),
                   static_cast<qsizetype>(wide.size()));
}

std::string FromQString(const QString& text) {
    const std::u16string_view wide(reinterpret_cast<const char16_t*>(text.utf16()),
                                   static_cast<std::size_t>(text.size()));
    if (std::optional<std::string> ansi = WideToAnsi(wide))
        return std::move(*ansi);
    return text.toUtf8().toStdString(); // a lone surrogate the namespace never gives: replaced
}

} // namespace shelltree
