// Conversion between the "ANSI" code page (UTF-8) and UTF-16, lossless for any byte string:
// a byte b that is not part of valid UTF-8 becomes the lone surrogate U+DC00 + b (U+DC80..U+DCFF),
// and back. Such surrogates already in a wide text also become their bytes, so a wide text whose
// escapes spell valid UTF-8 comes back from a round trip as the characters they spell.
#pragma once

#include <optional>
#include <string>
#include <string_view>

std::u16string AnsiToWide(std::string_view ansi);
// Lone surrogates U+DC80..U+DCFF become their byte again; any other lone surrogate has no ANSI
// form and makes the conversion fail.
std::optional<std::string> WideToAnsi(std::u16string_view wide);
