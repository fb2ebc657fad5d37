#pragma once

#include <string_view>

/// Without the white space at both ends: blanks, tabs, line ends, vertical tabs and form feeds.
constexpr std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view whiteSpace = " \t\r\n\v\f";
    const size_t first = text.find_first_not_of(whiteSpace);
    if (first == std::string_view::npos) return text.substr(text.size());
    return text.substr(first, text.find_last_not_of(whiteSpace) - first + 1);
}
