#pragma once

#include <string>
#include <string_view>

/// Texts are UTF-8 everywhere. Malformed bytes read as U+FFFD.
namespace Utf8 {

/// Reads the code point at `offset` and moves past it.
char32_t Next(std::string_view text, size_t& offset);
void Append(std::string& text, char32_t codePoint);

std::u16string ToUtf16(std::string_view text);
std::string FromUtf16(std::u16string_view text);

/// The length that a player sees, in UTF-16 units.
int Length(std::string_view text);
/// The longest beginning of at most that many UTF-16 units.
std::string_view Prefix(std::string_view text, int units);

}  // namespace Utf8
