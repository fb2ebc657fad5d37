/*
 * Converts between UTF-8 and UTF-16 one code point at a time with ICU's macros. `Next` decodes and
 * `Append` encodes UTF-8; the other functions loop over these two, so broken input turns into
 * U+FFFD there.
 */
#include "engine/core/Utf8.h"

#include <unicode/utf16.h>
#include <unicode/utf8.h>

namespace {

constexpr char32_t Replacement = 0xfffd;

}  // namespace

char32_t Utf8::Next(std::string_view text, size_t& offset) {
    UChar32 codePoint = 0;
    U8_NEXT_OR_FFFD(text.data(), offset, text.size(), codePoint);
    return codePoint;
}

void Utf8::Append(std::string& text, char32_t codePoint) {
    // `U16_NEXT` hands a lone surrogate through as it is, so one from `FromUtf16` is caught here.
    // The unchecked append below needs a valid code point.
    if (codePoint > 0x10ffff || U_IS_SURROGATE(codePoint)) codePoint = Replacement;
    char bytes[U8_MAX_LENGTH];
    size_t length = 0;
    U8_APPEND_UNSAFE(bytes, length, codePoint);
    text.append(bytes, length);
}

std::u16string Utf8::ToUtf16(std::string_view text) {
    std::u16string units;
    for (size_t offset = 0; offset < text.size();) {
        const char32_t codePoint = Next(text, offset);
        if (U_IS_BMP(codePoint)) {
            units += static_cast<char16_t>(codePoint);
        } else {
            units += {U16_LEAD(codePoint), U16_TRAIL(codePoint)};
        }
    }
    return units;
}

std::string Utf8::FromUtf16(std::u16string_view units) {
    std::string text;
    for (size_t offset = 0; offset < units.size();) {
        UChar32 codePoint = 0;
        U16_NEXT(units.data(), offset, units.size(), codePoint);
        Append(text, codePoint);
    }
    return text;
}

int Utf8::Length(std::string_view text) {
    int units = 0;
    for (size_t offset = 0; offset < text.size();) units += U16_LENGTH(Next(text, offset));
    return units;
}

std::string_view Utf8::Prefix(std::string_view text, int units) {
    for (size_t offset = 0; offset < text.size();) {
        const size_t start = offset;
        units -= U16_LENGTH(Next(text, offset));
        // A surrogate pair is not split: with `units` 1, a text that starts with a code point
        // above U+FFFF gives an empty prefix.
        if (units < 0) return text.substr(0, start);
    }
    return text;
}
