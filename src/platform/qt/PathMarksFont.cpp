#include "qt/PathMarksFont.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPainterPath>
#include <QRawFont>

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

namespace shelltree {

namespace {

// The stand-ins of "\" and ":" inside the names of a path, and what they stand for.
constexpr struct {
    char16_t standIn;
    QChar shown;
} Marks[] = {{0xF03A, u':'}, {0xF05C, u'\\'}}; // in the order of their codes, as cmap wants

// Big-endian fields of a font table.
class TableWriter {
public:
    void U8(unsigned value) { FData.append(static_cast<char>(value & 0xFF)); }
    void U16(unsigned value) {
        U8(value >> 8);
        U8(value);
    }
    void S16(int value) { U16(static_cast<unsigned>(value) & 0xFFFF); }
    void U32(std::uint32_t value) {
        U16(value >> 16);
        U16(value & 0xFFFF);
    }
    void Append(const QByteArray& bytes) { FData += bytes; }
    void Zeros(int count) { FData.append(count, '\0'); }
    void PadToFour() { Zeros((4 - FData.size() % 4) % 4); }
    const QByteArray& Data() const { return FData; }

private:
    QByteArray FData;
};

// A glyph of straight contours, in font units with y up.
struct Glyph {
    std::vector<std::vector<QPoint>> contours;
    int advance = 0;
    QRect bounds;
};

// The outline of the character in the source, its curves flattened into lines; nothing when the
// source has no glyph for it.
std::optional<Glyph> GlyphOf(const QRawFont& source, QChar character) {
    const QList<quint32> indexes = source.glyphIndexesForString(QString(character));
    if (indexes.size() != 1 || indexes.front() == 0)
        return std::nullopt;
    Glyph glyph;
    for (const QPolygonF& polygon : source.pathForGlyph(indexes.front()).toSubpathPolygons()) {
        std::vector<QPoint> contour;
        for (const QPointF& point : polygon) {
            const QPoint p(qRound(point.x()), qRound(-point.y()));
            if (contour.empty() || contour.back() != p)
                contour.push_back(p);
            // top() is the lowest y and bottom() the highest, y being up.
            glyph.bounds = glyph.bounds.isNull() ? QRect(p, p) : glyph.bounds.united(QRect(p, p));
        }
        if (contour.size() > 1 && contour.front() == contour.back())
            contour.pop_back(); // TrueType closes every contour itself
        if (contour.size() >= 3)
            glyph.contours.push_back(std::move(contour));
    }
    if (glyph.contours.empty())
        return std::nullopt;
    glyph.advance = qRound(source.advancesForGlyphIndexes({indexes.front()}).front().x());
    return glyph;
}

// A simple glyph: every point on the curve, coordinates as 16-bit deltas.
QByteArray GlyphData(const Glyph& glyph) {
    TableWriter data;
    data.S16(static_cast<int>(glyph.contours.size()));
    data.S16(glyph.bounds.left());
    data.S16(glyph.bounds.top());
    data.S16(glyph.bounds.right());
    data.S16(glyph.bounds.bottom());
    int last = -1;
    for (const auto& contour : glyph.contours)
        data.U16(static_cast<unsigned>(last += static_cast<int>(contour.size())));
    data.U16(0); // no instructions
    for (const auto& contour : glyph.contours)
        for (std::size_t i = 0; i < contour.size(); ++i)
            data.U8(1); // on the curve
    for (const bool across : {true, false}) {
        int previous = 0;
        for (const auto& contour : glyph.contours)
            for (const QPoint& p : contour) {
                const int value = across ? p.x() : p.y();
                data.S16(value - previous);
                previous = value;
            }
    }
    data.PadToFour();
    return data.Data();
}

QByteArray NameTable(const QString& family) {
    const QString texts[] = {family, QStringLiteral("Regular"), family,
                             QString(family).remove(u' ')};
    const unsigned ids[] = {1, 2, 4, 6}; // family, subfamily, full name, PostScript name
    TableWriter table, strings;
    table.U16(0);
    table.U16(std::size(ids));
    table.U16(6 + 12 * std::size(ids));
    for (std::size_t i = 0; i < std::size(ids); ++i) {
        table.U16(3);      // Windows
        table.U16(1);      // Unicode BMP
        table.U16(0x0409); // English
        table.U16(ids[i]);
        table.U16(static_cast<unsigned>(texts[i].size() * 2));
        table.U16(static_cast<unsigned>(strings.Data().size()));
        for (QChar c : texts[i])
            strings.U16(c.unicode());
    }
    table.Append(strings.Data());
    return table.Data();
}

// Maps each stand-in to its glyph (1, 2, ...) in one segment of its own, and ends as cmap must.
QByteArray CharacterMap() {
    const unsigned segments = std::size(Marks) + 1;
    TableWriter table;
    table.U16(0); // version
    table.U16(1); // one encoding
    table.U16(3); // Windows
    table.U16(1); // Unicode BMP
    table.U32(12);
    table.U16(4); // format
    table.U16(16 + 8 * segments);
    table.U16(0); // language
    table.U16(segments * 2);
    unsigned power = 1, log = 0;
    while (power * 2 <= segments)
        power *= 2, ++log;
    table.U16(power * 2);
    table.U16(log);
    table.U16(segments * 2 - power * 2);
    for (const auto& mark : Marks)
        table.U16(mark.standIn); // ends
    table.U16(0xFFFF);
    table.U16(0); // reserved
    for (const auto& mark : Marks)
        table.U16(mark.standIn); // starts
    table.U16(0xFFFF);
    for (std::size_t i = 0; i < std::size(Marks); ++i)
        table.U16((i + 1 - Marks[i].standIn) & 0xFFFF); // deltas to the glyphs
    table.U16(1);
    table.Zeros(2 * static_cast<int>(segments)); // no range offsets
    return table.Data();
}

std::uint32_t CheckSum(const QByteArray& table) {
    std::uint32_t sum = 0;
    for (qsizetype i = 0; i < table.size(); i += 4) {
        std::uint32_t word = 0;
        for (qsizetype j = i; j < i + 4; ++j)
            word = (word << 8) | (j < table.size() ? static_cast<unsigned char>(table[j]) : 0);
        sum += word;
    }
    return sum;
}

// The font file: its tables in the order of their tags, each at a multiple of four.
QByteArray FontFile(const std::map<QByteArray, QByteArray>& tables) {
    const unsigned count = static_cast<unsigned>(tables.size());
    unsigned power = 1, log = 0;
    while (power * 2 <= count)
        power *= 2, ++log;
    TableWriter file;
    file.U32(0x00010000);
    file.U16(count);
    file.U16(power * 16);
    file.U16(log);
    file.U16(count * 16 - power * 16);
    std::uint32_t offset = 12 + 16 * count;
    for (const auto& [tag, table] : tables) {
        file.Append(tag);
        file.U32(CheckSum(table));
        file.U32(offset);
        file.U32(static_cast<std::uint32_t>(table.size()));
        offset += static_cast<std::uint32_t>((table.size() + 3) / 4 * 4);
    }
    for (const auto& [tag, table] : tables) {
        file.Append(table);
        file.PadToFour();
    }
    return file.Data();
}

} // namespace

QByteArray PathMarksFontData(const QRawFont& source, const QString& family) {
    if (!source.isValid())
        return {};
    // In font units: the source at a pixel size of its units per em.
    QRawFont units(source);
    units.setPixelSize(source.unitsPerEm());
    std::vector<Glyph> glyphs(1); // .notdef, empty
    for (const auto& mark : Marks) {
        std::optional<Glyph> glyph = GlyphOf(units, mark.shown);
        if (!glyph)
            return {};
        glyphs.push_back(std::move(*glyph));
    }
    QRect bounds;
    int maxAdvance = 0, maxPoints = 0, maxContours = 0;
    TableWriter glyf, loca, hmtx;
    for (const Glyph& glyph : glyphs) {
        loca.U32(static_cast<std::uint32_t>(glyf.Data().size()));
        if (!glyph.contours.empty())
            glyf.Append(GlyphData(glyph));
        hmtx.U16(static_cast<unsigned>(glyph.advance));
        hmtx.S16(glyph.bounds.left());
        bounds |= glyph.bounds;
        maxAdvance = std::max(maxAdvance, glyph.advance);
        int points = 0;
        for (const auto& contour : glyph.contours)
            points += static_cast<int>(contour.size());
        maxPoints = std::max(maxPoints, points);
        maxContours = std::max(maxContours, static_cast<int>(glyph.contours.size()));
    }
    loca.U32(static_cast<std::uint32_t>(glyf.Data().size()));
    const int ascent = qRound(units.ascent()), descent = qRound(units.descent());
    const auto glyphCount = static_cast<unsigned>(glyphs.size());

    TableWriter head;
    head.U32(0x00010000);
    head.U32(0x00010000);
    head.U32(0); // checksum adjustment, unchecked
    head.U32(0x5F0F3CF5);
    head.U16(0x0003); // baseline and left side bearing at 0
    head.U16(static_cast<unsigned>(qRound(source.unitsPerEm())));
    head.Zeros(16); // created and modified
    head.S16(bounds.left());
    head.S16(bounds.top());
    head.S16(bounds.right());
    head.S16(bounds.bottom());
    head.U16(0); // style
    head.U16(8); // smallest readable size
    head.S16(2); // direction
    head.S16(1); // long offsets in loca
    head.S16(0);

    TableWriter hhea;
    hhea.U32(0x00010000);
    hhea.S16(ascent);
    hhea.S16(-descent);
    hhea.S16(0);
    hhea.U16(static_cast<unsigned>(maxAdvance));
    hhea.S16(bounds.left());
    hhea.S16(0);
    hhea.S16(bounds.right());
    hhea.S16(1); // upright caret
    hhea.S16(0);
    hhea.Zeros(12);
    hhea.U16(glyphCount);

    TableWriter maxp;
    maxp.U32(0x00010000);
    maxp.U16(glyphCount);
    maxp.U16(static_cast<unsigned>(maxPoints));
    maxp.U16(static_cast<unsigned>(maxContours));
    maxp.Zeros(4);
    maxp.U16(2); // zones
    maxp.Zeros(16);

    TableWriter os2;
    os2.U16(4);
    os2.S16(maxAdvance);
    os2.U16(400); // regular
    os2.U16(5);   // normal width
    os2.U16(0);   // installable
    os2.Zeros(20);
    os2.S16(0);
    os2.Zeros(10); // panose
    os2.U32(0);
    os2.U32(1u << (60 - 32)); // the private use area
    os2.U32(0);
    os2.U32(0);
    os2.Append("    ");
    os2.U16(0x0040); // regular
    os2.U16(Marks[0].standIn);
    os2.U16(Marks[std::size(Marks) - 1].standIn);
    os2.S16(ascent);
    os2.S16(-descent);
    os2.S16(0);
    os2.U16(static_cast<unsigned>(ascent));
    os2.U16(static_cast<unsigned>(descent));
    os2.Zeros(8);
    os2.S16(0);
    os2.S16(0);
    os2.U16(0);
    os2.U16(0x20);
    os2.U16(0);

    TableWriter post;
    post.U32(0x00030000); // no glyph names
    post.Zeros(28);

    return FontFile({{"OS/2", os2.Data()},
                     {"cmap", CharacterMap()},
                     {"glyf", glyf.Data()},
                     {"head", head.Data()},
                     {"hhea", hhea.Data()},
                     {"hmtx", hmtx.Data()},
                     {"loca", loca.Data()},
                     {"maxp", maxp.Data()},
                     {"name", NameTable(family)},
                     {"post", post.Data()}});
}

QStringList FamiliesWithPathMarks(const QFont& font) {
    // A family per face the widgets' fonts resolve to, asked again once another application
    // object has a font database of its own; a form uses a face or two.
    static std::map<QString, QString> made;
    const QString face = QFontInfo(font).family();
    auto known = made.find(face);
    if (known == made.end() ||
        (!known->second.isEmpty() && !QFontDatabase::hasFamily(known->second))) {
        const QString family = QStringLiteral("Path Marks of ") + face;
        const QByteArray data = PathMarksFontData(QRawFont::fromFont(QFont(face)), family);
        const bool added = !data.isEmpty() && QFontDatabase::addApplicationFontFromData(data) >= 0;
        known = made.insert_or_assign(face, added ? family : QString()).first;
    }
    QStringList families{font.family()};
    if (face != font.family())
        families << face;
    if (!known->second.isEmpty())
        families << known->second;
    return families;
}

} // namespace shelltree
