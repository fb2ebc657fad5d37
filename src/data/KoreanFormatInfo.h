#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

/// Formats a word or a number and appends the Korean postposition that suits its last sound.
/// A format is an optional number format and "-", then a pair ("이/가", "은,는") or a prefix form ("(으)로").
class KoreanFormatInfo {
public:
    using Argument = std::variant<std::monostate, std::string_view, int64_t, double>;

    static const KoreanFormatInfo& InvariantInfo();
    static const KoreanFormatInfo& CurrentInfo();
    /// `cultureName` is a language tag such as "ko-KR"; it decides how numbers are written.
    static KoreanFormatInfo GetFormatInfo(std::string cultureName);

    /// Both forms stay, as written, when the ending cannot be told. Any other format just formats the argument.
    std::string Format(std::string_view format, const Argument& argument) const;

    /// Whether the last sound is a consonant when read aloud in Korean; nothing when that cannot be told.
    static std::optional<bool> CheckEndsWithFinalConsonant(char32_t character);
    static std::optional<bool> CheckEndsWithFinalConsonant(std::string_view text);

private:
    explicit KoreanFormatInfo(std::string cultureName) : culture(std::move(cultureName)) {}

    std::string culture;
};
