// Conversion between the "ANSI" code page (UTF-8) and UTF-16, lossless for any byte string:
// a byte b that is not part of valid UTF-8 becomes the lone surrogate U+DC00 + b (U+DC80..U+DCFF),
// and back. Such surrogates already in a wide text also become their bytes, so a wide text whose
// escapes spell valid UTF-8 comes back from a round trip as the characters they spell.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace shelltree {

std::u16string AnsiToWide(std::string_view ansi);
// Lone surrogates U+DC80..U+DCFF become their byte again; any other lone surrogate has no ANSI
// form and makes the conversion fail.
std::optional<std::string> WideToAnsi(std::u16string_view wide);

// The length of the well-formed UTF-8 sequence at the start of the text, with its code point; 0
// for an empty text or when the first byte begins none (stray continuation, overlong form, encoded
// surrogate, beyond U+10FFFF, cut short). Such a byte stands for itself wherever text is decoded.
std::size_t DecodeUtf8(std::string_view text, char32_t& codePoint);
// Appends a code point up to U+10FFFF in UTF-8.
void AppendUtf8(std::string& out, char32_t codePoint);
// The text cut to at most maxBytes without splitting a UTF-8 sequence; bytes that begin none are
// cut where they are.
std::string_view CutAtCharacter(std::string_view text, std::size_t maxBytes);

// ASCII case folding, the same in every locale: bytes outside A..Z stay as they are.
char LowerAscii(char c);
std::string LowerAscii(std::string_view text);
bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b);
// Lexicographic order of the ASCII-lowered texts; a transparent comparator for ordered containers.
struct LessIgnoringAsciiCase {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};

} // namespace shelltree
