/*
 * Orders names by collation key and settles ties by bytes. Items carry keys cut to ItemKeyBytes,
 * so comparing them costs no new key unless two cut keys are equal; then the whole keys are built
 * from the names. Case folding is separate and takes no part in this order.
 */
#include "shell/names/NameOrder.h"

#include "shell/names/NameCollation.h"
#include "winapi/TextConv.h"

#include <QChar>

namespace shelltree {

namespace shell {

namespace {

int sign(int order) {
    return (order > 0) - (order < 0);
}

std::string wholeKey(std::string_view name) {
    std::string key;
    ProcessCollation().appendKey(key, name);
    return key;
}

// A whole key ends with its terminating zero, which no other byte of a key is.
bool isCut(std::string_view key) {
    // A key of exactly 48 bytes that ends in zero is whole, not cut.
    return key.size() == ItemKeyBytes && key.back() != '\0';
}

} // namespace

char32_t NextFoldedCharacter(std::string_view text, std::size_t& at) {
    char32_t codePoint;
    const std::size_t length = DecodeUtf8(text.substr(at), codePoint);
    // The caller keeps at below text.size(), as a stray byte is read without a check; 0xFF gives
    // 0x1100FF.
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
        // Values from 0x110000 up stand for one stray byte, which is copied from where the step
        // began.
        if (character < 0x110000)
            AppendUtf8(folded, character);
        else
            folded += name[start];
    }
    return folded;
}

int CompareNames(std::string_view a, std::string_view b) {
    // Without collation data both keys are empty and the bytes decide.
    if (const int order = wholeKey(a).compare(wholeKey(b)))
        return sign(order);
    return sign(a.compare(b));
}

void AppendItemKey(std::string& out, std::string_view name) {
    ProcessCollation().appendKey(out, name, ItemKeyBytes);
}

int CompareKeyedNames(std::string_view keyA, std::string_view nameA, std::string_view keyB,
                      std::string_view nameB) {
    if (const int order = keyA.compare(keyB))
        return sign(order);
    // The keys are equal here, so testing one is enough.
    return isCut(keyA) ? CompareNames(nameA, nameB) : sign(nameA.compare(nameB));
}

} // namespace shell

} // namespace shelltree
