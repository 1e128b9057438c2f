#include "shell/names/NameCollation.h"

#include "winapi/TextConv.h"

#include <unicode/ucol.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>

namespace shelltree {

namespace shell {

namespace {

// The ICU locale of a POSIX one: the codeset (".UTF-8") and modifier ("@euro") go; C and POSIX
// have no language, and neither has text that is no locale name, so all of these mean root.
std::string icuLocaleOf(std::string_view posixLocale) {
    const std::string_view language = posixLocale.substr(0, posixLocale.find_first_of(".@"));
    const bool wellFormed = std::all_of(language.begin(), language.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-';
    });
    if (!wellFormed || language == "C" || language == "POSIX")
        return {};
    return std::string(language);
}

UCollator* openCollator(const std::string& locale) {
    UErrorCode status = U_ZERO_ERROR;
    UCollator* collator = ucol_open(locale.c_str(), &status);
    if (U_FAILURE(status))
        return nullptr;
    ucol_setAttribute(collator, UCOL_NUMERIC_COLLATION, UCOL_ON, &status);
    if (U_FAILURE(status)) {
        ucol_close(collator);
        return nullptr;
    }
    return collator;
}

} // namespace

void NameCollation::Close::operator()(UCollator* collator) const {
    ucol_close(collator);
}

NameCollation::NameCollation(std::string_view posixLocale)
    : collator_(openCollator(icuLocaleOf(posixLocale))) {}

NameCollation::~NameCollation() = default;

void NameCollation::appendKey(std::string& out, std::string_view name, std::size_t maxBytes) const {
    if (!collator_)
        return;
    // ASCII, the common case, is its own UTF-16: it needs neither decoding nor the heap, which
    // together cost about as much as the key.
    char16_t ascii[255];
    std::u16string decoded;
    std::u16string_view wide;
    if (name.size() <= std::size(ascii) &&
        std::all_of(name.begin(), name.end(), [](char c) { return (c & 0x80) == 0; })) {
        std::copy(name.begin(), name.end(), ascii);
        wide = {ascii, name.size()};
    } else {
        decoded = AnsiToWide(name);
        wide = decoded;
    }
    // Host names hold at most 255 bytes, whose keys nearly always fit here.
    std::uint8_t buffer[512];
    const auto length = static_cast<std::size_t>(ucol_getSortKey(
        collator_.get(), wide.data(), static_cast<int32_t>(wide.size()), buffer, sizeof buffer));
    if (length <= sizeof buffer) {
        out.append(reinterpret_cast<const char*>(buffer), std::min(length, maxBytes));
        return;
    }
    std::string whole(length, '\0');
    ucol_getSortKey(collator_.get(), wide.data(), static_cast<int32_t>(wide.size()),
                    reinterpret_cast<std::uint8_t*>(whole.data()), static_cast<int32_t>(length));
    out.append(whole, 0, std::min(length, maxBytes));
}

std::string_view CollationLocale(const char* lcAll, const char* lcCollate, const char* lang) {
    for (const char* value : {lcAll, lcCollate, lang})
        if (value && *value)
            return value;
    return {};
}

const NameCollation& ProcessCollation() {
    static const NameCollation collation(
        CollationLocale(std::getenv("LC_ALL"), std::getenv("LC_COLLATE"), std::getenv("LANG")));
    return collation;
}

} // namespace shell

} // namespace shelltree
