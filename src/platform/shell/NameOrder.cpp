#include "shell/NameOrder.h"

#include <QChar>

namespace shell {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The case-folded character at text[at], stepping over it. Bytes that are not valid UTF-8 stand
// for themselves, after every character.
char32_t nextFolded(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {
        ++at;
        return lead >= 'A' && lead <= 'Z' ? lead + ('a' - 'A') : lead;
    }
    std::size_t length = (lead & 0xE0) == 0xC0   ? 2
                         : (lead & 0xF0) == 0xE0 ? 3
                         : (lead & 0xF8) == 0xF0 ? 4
                                                 : 0;
    char32_t codePoint = length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
    if (length == 0 || at + length > text.size()) {
        ++at;
        return 0x110000 + lead;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[at + i]);
        if ((byte & 0xC0) != 0x80) {
            ++at;
            return 0x110000 + lead;
        }
        codePoint = (codePoint << 6) | (byte & 0x3F);
    }
    at += length;
    return QChar::toCaseFolded(codePoint);
}

// Compares the digit runs at a[i] and b[j] by value, stepping over both.
int compareNumbers(std::string_view a, std::size_t& i, std::string_view b, std::size_t& j) {
    auto significant = [](std::string_view text, std::size_t& at) {
        while (at < text.size() && text[at] == '0' && at + 1 < text.size() && isDigit(text[at + 1]))
            ++at;
        const std::size_t start = at;
        while (at < text.size() && isDigit(text[at]))
            ++at;
        return text.substr(start, at - start);
    };
    const std::string_view numberA = significant(a, i);
    const std::string_view numberB = significant(b, j);
    if (numberA.size() != numberB.size())
        return numberA.size() < numberB.size() ? -1 : 1;
    return numberA.compare(numberB);
}

} // namespace

int CompareNames(std::string_view a, std::string_view b) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const auto byteA = static_cast<unsigned char>(a[i]);
        const auto byteB = static_cast<unsigned char>(b[j]);
        if (isDigit(byteA) && isDigit(byteB)) {
            if (const int order = compareNumbers(a, i, b, j); order != 0)
                return order;
            continue;
        }
        char32_t charA;
        char32_t charB;
        if (byteA < 0x80 && byteB < 0x80) { // the common case, without decoding
            charA = byteA >= 'A' && byteA <= 'Z' ? byteA + ('a' - 'A') : byteA;
            charB = byteB >= 'A' && byteB <= 'Z' ? byteB + ('a' - 'A') : byteB;
            ++i;
            ++j;
        } else {
            charA = nextFolded(a, i);
            charB = nextFolded(b, j);
        }
        if (charA != charB)
            return charA < charB ? -1 : 1;
    }
    if (i < a.size() || j < b.size())
        return i < a.size() ? 1 : -1;
    return a.compare(b);
}

} // namespace shell
