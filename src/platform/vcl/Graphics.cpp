/*
 * Stores a font's values and the names that resources use for styles, colours and charsets. Each
 * setter stores its value and then calls Changed, even when the value is the same as before.
 * Height is the one measure kept: Size is worked out from it, and SetSize ends in SetHeight.
 */
#include "vcl/Graphics.h"

#include "vcl/ClassInfo.h"

#include <algorithm>
#include <cmath>

namespace shelltree {

void TFont::SetName(std::string AName) {
    FName = std::move(AName);
    Changed();
}

void TFont::SetHeight(int AHeight) {
    FHeight = std::clamp(AHeight, -MaxHeight, MaxHeight);
    Changed();
}

int TFont::Size() const {
    // The default height of -11 gives 8.25, so 8 points; a positive cell height gives a negative
    // size, 16 becoming -12.
    return static_cast<int>(std::lround(-FHeight * 72.0 / 96.0));
}

void TFont::SetSize(int ASize) {
    // Worked out in floating point and clamped before rounding, so a huge size cannot overflow an
    // int: 8 points give 10.67 and a height of -11, 10000 points give -4096.
    const double pixels = std::clamp(ASize * 96.0 / 72.0, -1.0 * MaxHeight, 1.0 * MaxHeight);
    SetHeight(-static_cast<int>(std::lround(pixels)));
}

void TFont::SetColor(TColor AColor) {
    FColor = AColor;
    Changed();
}

void TFont::SetCharset(TFontCharset ACharset) {
    FCharset = ACharset;
    Changed();
}

void TFont::SetStyle(TFontStyles AStyle) {
    FStyle = AStyle;
    Changed();
}

void TFont::Changed() {
    if (OnChange)
        OnChange();
}

namespace {
// Listed in the order of TFontStyle's values.
const TEnumNames FontStyleNames{"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};
const TIntIdents ColorIdents{{"clBlack", clBlack},
                             {"clWhite", clWhite},
                             {"clWindowText", clWindowText},
                             {"clBtnFace", clBtnFace},
                             {"clWindow", clWindow}};
const TIntIdents CharsetIdents{{"ANSI_CHARSET", 0}, {"DEFAULT_CHARSET", DEFAULT_CHARSET}};
} // namespace

const TIntIdents& ColorIdentifiers() {
    return ColorIdents;
}

const TClassInfo& TFont::StaticClassInfo() {
    static const TClassInfo info = [] {
        TClassInfo c("TFont", nullptr);
        c.Property("Charset", &TFont::SetCharset, &TFont::Charset, &CharsetIdents)
            .Property("Color", &TFont::SetColor, &TFont::Color, &ColorIdents)
            .Property("Height", &TFont::SetHeight, &TFont::Height)
            .Property("Name", &TFont::SetName, &TFont::Name)
            .Property("Size", &TFont::SetSize, &TFont::Size)
            .Set("Style", &TFont::SetStyle, &TFont::Style, FontStyleNames);
        return c;
    }();
    return info;
}

} // namespace shelltree
