/*
 * Orders names by collation key, then by raw bytes, so only identical names compare equal. Item
 * keys are limited to ItemKeyBytes, and whole keys are rebuilt only when two cut keys tie.
 */
#include "shell/NameOrder.h"

#include "shell/NameCollation.h"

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
    return key.size() == ItemKeyBytes && key.back() != '\0';
}

} // namespace

int CompareNames(std::string_view a, std::string_view b) {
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
    // The keys are equal here, so testing one is enough. A cut key may hide a later difference; an
    // uncut one leaves only the bytes.
    return isCut(keyA) ? CompareNames(nameA, nameB) : sign(nameA.compare(nameB));
}

} // namespace shell
