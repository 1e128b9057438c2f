// Fonts and colours as form resources store them.
#pragma once

#include "ShellTree/SuspendMacros.h"

#include "ShellTree/Export.h"
#include "ShellTree/vcl/Classes.h"
#include "ShellTree/vcl/Set.h"

#include <cstdint>
#include <functional>
#include <string>

namespace shelltree {

using TColor = std::int32_t; // 0x00BBGGRR, or a system colour (high byte 0x80 / 0xFF)
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clWindowText = static_cast<TColor>(0xFF000008u);
inline constexpr TColor clBtnFace = static_cast<TColor>(0xFF00000Fu);
inline constexpr TColor clWindow = static_cast<TColor>(0xFF000005u);

enum TFontStyle : std::uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;
using TFontCharset = std::uint8_t;
inline constexpr TFontCharset DEFAULT_CHARSET = 1;

class SHELLTREE_EXPORT TFont : public TObject {
public:
    const std::string& Name() const { return FName; }
    void SetName(std::string AName);
    // Negative heights are character heights in pixels, positive ones cell heights; either is
    // kept within MaxHeight, as no screen shows a taller character.
    int Height() const { return FHeight; }
    void SetHeight(int AHeight);
    int Size() const; // points at 96 pixels per inch
    void SetSize(int ASize);
    static constexpr int MaxHeight = 4096;
    TColor Color() const { return FColor; }
    void SetColor(TColor AColor);
    TFontCharset Charset() const { return FCharset; }
    void SetCharset(TFontCharset ACharset);
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles AStyle);

    // Called after every change; the owning control mirrors the font in its window.
    std::function<void()> OnChange;

    static const TClassInfo& StaticClassInfo();

private:
    void Changed();

    std::string FName = "MS Sans Serif";
    int FHeight = -11;
    TColor FColor = clWindowText;
    TFontCharset FCharset = DEFAULT_CHARSET;
    TFontStyles FStyle;
};

class TIntIdents;
// The colour names a resource may use for a TColor property.
SHELLTREE_EXPORT const TIntIdents& ColorIdentifiers();

} // namespace shelltree

#include "ShellTree/RestoreMacros.h"
