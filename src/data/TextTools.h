#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Trimmed.h"

/// Cutting and pasting of UTF-8 text.
namespace TextTools {

/// The pieces between the separators, empty ones included: always one more than there are separators.
std::vector<std::string_view> Split(std::string_view text, std::string_view separator);
/// The records that each end with `end`, and the rest after the last one when there is any: "a\nb\n" and "a\nb"
/// are both {"a", "b"}, and "" is none.
std::vector<std::string_view> SplitEnded(std::string_view text, std::string_view end);

/// Replaces from left to right and never looks into a replacement again. An empty `from` matches nowhere.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to);

/// A whole text as one decimal number, which may have a sign and blanks around it.
template <class Number>
std::optional<Number> ToNumber(std::string_view text) {
    text = Trimmed(text);
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace TextTools
