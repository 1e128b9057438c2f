// In the text of a path, a "\" or ":" inside a name stands as the private-use character U+F05C or
// U+F03A, which no face draws: a widget would show boxes where the tree shows the name's own
// characters. A path marks font draws those two with the outlines of the "\" and ":" of an
// installed face, so that a widget whose font lists it after its own face shows the path as the
// tree shows the names, while the text keeps the stand-ins.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QFont;
class QRawFont;

namespace shelltree {

// The families for a widget's font: its own, the face it resolves to where that is another (a
// family the system lacks must not be followed by the marks alone, which would become the face),
// then the path marks font made from that face, registered with the application on first use
// (none when the face lacks "\" or ":").
QStringList FamiliesWithPathMarks(const QFont& font);

// A TrueType font of the family, of the glyphs of "\" and ":" of the source at U+F05C and U+F03A;
// empty when the source lacks either.
QByteArray PathMarksFontData(const QRawFont& source, const QString& family);

} // namespace shelltree
