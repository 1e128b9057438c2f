/*
 * Spells an item's data bytes as hex text and reads such text back. The reader takes just
 * upper-case digits in pairs, so it refuses empty braces and anything else the writer's digits
 * could not give.
 */
#include "shell/items/ItemParseNames.h"

namespace shelltree {

namespace shell {

namespace {

constexpr std::string_view prefix = "::{";
constexpr std::string_view hexDigits = "0123456789ABCDEF";

// A lower-case digit gives -1 too, so data has one accepted spelling.
int valueOfDigit(char digit) {
    const std::size_t value = hexDigits.find(digit);
    return value == std::string_view::npos ? -1 : static_cast<int>(value);
}

} // namespace

std::string ParseNameOfItem(ItemBytes item) {
    std::string name(prefix);
    for (char byte : ItemData(item)) {
        // Without the cast, a byte from 0x80 up could be negative and index outside the digits.
        name += hexDigits[static_cast<unsigned char>(byte) >> 4];
        name += hexDigits[static_cast<unsigned char>(byte) & 0xF];
    }
    name += '}';
    return name;
}

std::optional<std::string> ItemDataOfParseName(std::string_view name) {
    if (!name.starts_with(prefix) || !name.ends_with('}'))
        return std::nullopt;
    // The prefix does not end in "}", so the name holds at least four characters here and the
    // length cannot wrap.
    const std::string_view digits = name.substr(prefix.size(), name.size() - prefix.size() - 1);
    if (digits.empty() || digits.size() % 2 != 0)
        return std::nullopt;
    std::string data;
    data.reserve(digits.size() / 2);
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        const int high = valueOfDigit(digits[i]);
        const int low = valueOfDigit(digits[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        // "42" gives 4 << 4 | 2, the byte 0x42.
        data += static_cast<char>(high << 4 | low);
    }
    return data;
}

} // namespace shell

} // namespace shelltree
