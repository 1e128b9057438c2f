/*
 * Text is walked one character at a time, with DecodeUtf8 as the single judge of what is well
 * formed. CutAtCharacter and AnsiToWide advance by the length it gives and count a 0 as one stray
 * byte, so their loops keep moving on any input. WideToAnsi goes the other way through AppendUtf8.
 * The case helpers rest on the one-character LowerAscii, so equality and ordering agree on which
 * texts are the same.
 */
#include "winapi/TextConv.h"

#include <algorithm>

namespace shelltree {

namespace {

constexpr char16_t escapeBase = 0xDC00; // a stray byte b (0x80..0xFF) becomes U+DC00 + b

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

bool isHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

} // namespace

std::size_t DecodeUtf8(std::string_view text, char32_t& codePoint) {
    if (text.empty())
        return 0;
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length;
    // The smallest code point that needs this many bytes. C0 80 would decode to 0, below 0x80, so
    // the last check refuses it as overlong.
    char32_t minimum;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        minimum = 0x80;
        codePoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        minimum = 0x800;
        codePoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        minimum = 0x10000;
        codePoint = lead & 0x07;
    } else {
        return 0;
    }
    // Checked before the loop so that text[i] stays in range. From here on a return of 0 leaves
    // partial bits in codePoint, so callers must go by the length.
    if (text.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (!isContinuation(byte))
            return 0;
        // Six bits per continuation byte: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
        codePoint = (codePoint << 6) | (byte & 0x3F);
    }
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return 0;
    return length;
}

// Surrogates are not filtered here; WideToAnsi deals with them before it calls.
void AppendUtf8(std::string& out, char32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

std::string_view CutAtCharacter(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes)
        return text;
    std::size_t end = 0;
    while (true) {
        char32_t codePoint;
        const std::size_t length =
            std::max<std::size_t>(DecodeUtf8(text.substr(end), codePoint), 1);
        // Always reached, since the text is longer than maxBytes. An "a" followed by a two-byte
        // character, cut to 2, stops at end 1 because 1 + 2 exceeds 2.
        if (end + length > maxBytes)
            return text.substr(0, end);
        end += length;
    }
}

std::u16string AnsiToWide(std::string_view ansi) {
    std::u16string wide;
    // Enough for any input: four bytes make two units, and shorter sequences or stray bytes make
    // one.
    wide.reserve(ansi.size());
    while (!ansi.empty()) {
        char32_t codePoint = 0;
        std::size_t length = DecodeUtf8(ansi, codePoint);
        if (length == 0) {
            codePoint = escapeBase + static_cast<unsigned char>(ansi[0]);
            length = 1;
        }
        if (codePoint >= 0x10000) {
            // U+1F600 less 0x10000 is 0xF600: the upper ten bits give D83D, the lower ten DE00.
            wide += static_cast<char16_t>(0xD800 + ((codePoint - 0x10000) >> 10));
            wide += static_cast<char16_t>(0xDC00 + ((codePoint - 0x10000) & 0x3FF));
        } else {
            wide += static_cast<char16_t>(codePoint);
        }
        ansi.remove_prefix(length);
    }
    return wide;
}

std::optional<std::string> WideToAnsi(std::u16string_view wide) {
    std::string ansi;
    ansi.reserve(wide.size());
    for (std::size_t i = 0; i < wide.size(); ++i) {
        const char16_t unit = wide[i];
        // Pairs must be tested before escapes, because a low half can lie in the escape range:
        // D83D DC80 is U+1F480, not a stray byte 0x80.
        if (isHighSurrogate(unit) && i + 1 < wide.size() && isLowSurrogate(wide[i + 1])) {
            AppendUtf8(ansi, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (wide[i + 1] - 0xDC00));
            ++i;
        } else if (unit >= escapeBase + 0x80 && unit <= escapeBase + 0xFF) {
            ansi += static_cast<char>(unit - escapeBase);
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            return std::nullopt;
        } else {
            AppendUtf8(ansi, unit);
        }
    }
    return ansi;
}

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string LowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        c = LowerAscii(c);
    return lower;
}

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return LowerAscii(x) == LowerAscii(y);
           });
}

bool LessIgnoringAsciiCase::operator()(std::string_view a, std::string_view b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // Compared as unsigned so that bytes from 0x80 up sort after ASCII whether or not char is
        // signed.
        return static_cast<unsigned char>(LowerAscii(x)) <
               static_cast<unsigned char>(LowerAscii(y));
    });
}

} // namespace shelltree
