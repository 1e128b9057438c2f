#include "shell/NameOrder.h"

#include "winapi/TextConv.h"

#include <QChar>

namespace shell {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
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

char32_t NextFoldedCharacter(std::string_view text, std::size_t& at) {
    char32_t codePoint;
    const std::size_t length = DecodeUtf8(text.substr(at), codePoint);
    if (length == 0)
        return 0x110000 + static_cast<unsigned char>(text[at++]);
    at += length;
    return codePoint < 0x80 ? static_cast<unsigned char>(LowerAscii(static_cast<char>(codePoint)))
                            : QChar::toCaseFolded(codePoint);
}

std::string FoldedName(std::string_view name) {
    std::string folded;
    folded.reserve(name.size());
    for (std::size_t at = 0; at < name.size();) {
        const std::size_t start = at;
        const char32_t character = NextFoldedCharacter(name, at);
        if (character < 0x110000)
            AppendUtf8(folded, character);
        else
            folded += name[start];
    }
    return folded;
}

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
            charA = static_cast<unsigned char>(LowerAscii(a[i]));
            charB = static_cast<unsigned char>(LowerAscii(b[j]));
            ++i;
            ++j;
        } else {
            charA = NextFoldedCharacter(a, i);
            charB = NextFoldedCharacter(b, j);
        }
        if (charA != charB)
            return charA < charB ? -1 : 1;
    }
    if (i < a.size() || j < b.size())
        return i < a.size() ? 1 : -1;
    return a.compare(b);
}

} // namespace shell
