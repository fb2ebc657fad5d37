/*
 * Formats an argument and picks the postposition that fits how its end is pronounced. Format has
 * ParseFormat split off the postposition, renders the argument with ICU in the object's culture,
 * and judges the last sound of that text, or of the unit symbol for money and percentages. Hangul
 * syllables and digits are decided by arithmetic and lookup, Latin words by a spelling pattern.
 * The regular expressions are compiled on first use and kept, and each use resets them to new
 * input.
 */
#include "data/KoreanFormatInfo.h"

#include <unicode/dcfmtsym.h>
#include <unicode/numfmt.h>
#include <unicode/regex.h>

#include "data/TextTools.h"

namespace {

constexpr char32_t FIRST_SYLLABLE = 0xAC00;
constexpr char32_t LAST_SYLLABLE = 0xD7A3;
constexpr char32_t FINALS_PER_VOWEL = 28;  // the first of them is "no final consonant"
// Sorted by the Korean readings: 이, 사, 오 and 구 end in a vowel, while 영, 일, 삼, 육, 칠 and 팔 end in a
// consonant.
constexpr std::u32string_view DIGITS_ENDING_IN_VOWEL = U"2459";
constexpr std::u32string_view DIGITS_ENDING_IN_CONSONANT = U"013678";
constexpr int DEFAULT_DECIMALS = 2;
constexpr int MAX_DIGITS = 99;

// Both forms must be Hangul syllables, so a plain number format such as "N0" does not match and is
// used as it stands.
constexpr auto FORMAT_PATTERN =
    uR"(^((?<format>.*)-)?(?<postposition>(\((?<prefix>[가-힣]+)\)|(?<consonant>[가-힣]+)(,|/))(?<vowel>[가-힣]+))$)";

// English endings that gain or keep a vowel when the word is spoken in Korean ("car", "bus", "street").
constexpr auto ENGLISH_VOWEL_ENDING_PATTERN =
    u"([aiuo]r*|[^lmn]e|[^aeioubdg][lmn]e|[ptk]r[aeiou][lmn]e|"
    u"([aeiou](h+y*|w+|y+)|[aeiu]{2}|[aeiu]o|o[aeiu]|[aeiou]{3,}|[aeiou]([bdglmnv]|th)[aeiou]|[[a-z]--[aeiou]])[ptk]|"
    u"[^m][bd]|[^n]g|[hry]|([^c]|[^n]c)s|[zfv]|[ao]w)$";

// The parts of a format: "N0-이/가" gives "N0", "이/가", "이" and "가"; "(으)로" gives an empty number
// format, "(으)로", "으로" and "로".
struct Postposition {
    std::string numberFormat;
    std::string asWritten;
    std::string afterConsonant;
    std::string afterVowel;
};

icu::UnicodeString FromUtf8(std::string_view text) {
    return icu::UnicodeString::fromUTF8({text.data(), static_cast<int32_t>(text.size())});
}

std::string ToUtf8(const icu::UnicodeString& text) {
    std::string result;
    return text.toUTF8String(result);
}

// ICU reports errors through a status instead of throwing, so this turns a failure into an
// exception.
void Require(UErrorCode status) {
    if (U_FAILURE(status)) throw std::runtime_error(fmt::format("Korean formatting: {}", u_errorName(status)));
}

std::unique_ptr<icu::RegexMatcher> Compile(const char16_t* pattern, uint32_t flags) {
    UErrorCode status = U_ZERO_ERROR;
    auto matcher = std::make_unique<icu::RegexMatcher>(icu::UnicodeString(pattern), flags, status);
    Require(status);
    return matcher;
}

std::optional<Postposition> ParseFormat(std::string_view format) {
    static const auto matcher = Compile(FORMAT_PATTERN, 0);
    // The matcher refers to this string without copying it, so it has to stay alive until the
    // groups are read.
    const icu::UnicodeString input = FromUtf8(format);
    UErrorCode status = U_ZERO_ERROR;
    if (!matcher->reset(input).matches(status)) return std::nullopt;

    const auto group = [&](const char* name) {
        return ToUtf8(matcher->group(matcher->pattern().groupNumberFromName(name, -1, status), status));
    };
    // A group that took no part in the match reads as empty, so an empty prefix means that the
    // pair form matched.
    const std::string prefix = group("prefix");
    const std::string vowel = group("vowel");
    return Postposition{group("format"), group("postposition"), prefix.empty() ? group("consonant") : prefix + vowel,
                        vowel};
}

bool IsLatin(char16_t unit) { return (unit >= u'A' && unit <= u'Z') || (unit >= u'a' && unit <= u'z'); }

bool EndsInVowelSound(const icu::UnicodeString& englishWord) {
    static const auto matcher = Compile(ENGLISH_VOWEL_ENDING_PATTERN, UREGEX_CASE_INSENSITIVE);
    // find() accepts a match at the end of the word, where matches() would demand that the pattern
    // cover all of it.
    return matcher->reset(englishWord).find();
}

icu::Locale LocaleOf(const std::string& culture) {
    return culture.empty() ? icu::Locale::getRoot() : icu::Locale::createCanonical(culture.c_str());
}

char KindOf(std::string_view numberFormat) {
    return numberFormat.empty() ? '\0' : static_cast<char>(std::toupper(static_cast<unsigned char>(numberFormat[0])));
}

/// A number format is a letter (C currency, P percent, N grouped, F fixed, D padded) and an optional digit count.
template <class Number>
std::string FormatNumber(Number number, std::string_view format, const icu::Locale& locale) {
    const char kind = KindOf(format);
    // An empty format has kind '\0', which is not among these letters, so it ends here too. The
    // substr(1) below therefore always has a first letter to skip.
    if (std::string_view("CPNFD").find(kind) == std::string_view::npos) return fmt::format("{}", number);

    const UNumberFormatStyle style = kind == 'C' ? UNUM_CURRENCY : kind == 'P' ? UNUM_PERCENT : UNUM_DECIMAL;
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::NumberFormat> formatter(icu::NumberFormat::createInstance(locale, style, status));
    Require(status);

    const std::optional<int> digits = TextTools::ToNumber<int>(format.substr(1));
    // "D3" writes 7 as 007. A currency without a digit count keeps the locale's own number of
    // decimals, while the other kinds take DEFAULT_DECIMALS: 0.25 is 25% with "P0" but has two
    // decimals with "P".
    if (kind == 'D') {
        formatter->setMinimumIntegerDigits(std::clamp(digits.value_or(1), 1, MAX_DIGITS));
    } else if (digits || kind != 'C') {
        const int decimals = std::clamp(digits.value_or(DEFAULT_DECIMALS), 0, MAX_DIGITS);
        formatter->setMinimumFractionDigits(decimals);
        formatter->setMaximumFractionDigits(decimals);
    }
    formatter->setGroupingUsed(kind != 'D' && kind != 'F');
    // ICU rounds halves to the even neighbour by default; this makes 2.5 with "F0" a 3 instead of
    // a 2.
    formatter->setRoundingMode(icu::NumberFormat::kRoundHalfUp);
    icu::UnicodeString text;
    return ToUtf8(formatter->format(number, text));
}

std::string FormatArgument(const KoreanFormatInfo::Argument& argument, std::string_view format,
                           const std::string& culture) {
    // Text ignores the number format, and an argument that holds nothing becomes an empty string.
    if (const auto* text = std::get_if<std::string_view>(&argument)) return std::string(*text);
    if (const auto* whole = std::get_if<int64_t>(&argument)) return FormatNumber(*whole, format, LocaleOf(culture));
    if (const auto* real = std::get_if<double>(&argument)) return FormatNumber(*real, format, LocaleOf(culture));
    return {};
}

/// An amount of money or a percentage is read with its symbol last, wherever the symbol is written.
std::optional<std::string> SpokenUnit(const KoreanFormatInfo::Argument& argument, std::string_view format,
                                      const std::string& culture) {
    const auto* real = std::get_if<double>(&argument);
    // Infinity and NaN get no unit, so Format judges them by their formatted text.
    const bool isFiniteNumber = real ? std::isfinite(*real) : std::holds_alternative<int64_t>(argument);
    const char kind = KindOf(format);
    if (!isFiniteNumber || (kind != 'C' && kind != 'P')) return std::nullopt;

    UErrorCode status = U_ZERO_ERROR;
    const icu::DecimalFormatSymbols symbols(LocaleOf(culture), status);
    Require(status);
    return ToUtf8(symbols.getSymbol(kind == 'C' ? icu::DecimalFormatSymbols::kCurrencySymbol
                                                : icu::DecimalFormatSymbols::kPercentSymbol));
}

}  // namespace

// The empty culture selects ICU's root locale, so the output does not depend on the machine's
// settings.
const KoreanFormatInfo& KoreanFormatInfo::InvariantInfo() {
    static const KoreanFormatInfo invariantInfo("");
    return invariantInfo;
}

const KoreanFormatInfo& KoreanFormatInfo::CurrentInfo() {
    // A machine with no locale set reports one that does not group digits.
    static const std::string system = icu::Locale::getDefault().getName();
    static const KoreanFormatInfo currentInfo(system == "en_US_POSIX" || system == "c" ? "en_US" : system);
    return currentInfo;
}

KoreanFormatInfo KoreanFormatInfo::GetFormatInfo(std::string cultureName) {
    return KoreanFormatInfo(std::move(cultureName));
}

// With "N0-은/는", 21 ends in 일, a consonant, and becomes "21은". With "P0-이/가" in en_US, 0.25 is
// judged by "%" alone, which decides nothing, so the result is "25%이/가" and the 5 has no say.
std::string KoreanFormatInfo::Format(std::string_view format, const Argument& argument) const {
    const std::optional<Postposition> postposition = ParseFormat(format);
    if (!postposition) return FormatArgument(argument, format, culture);

    const std::string text = FormatArgument(argument, postposition->numberFormat, culture);
    const std::string word = SpokenUnit(argument, postposition->numberFormat, culture).value_or(text);
    const std::optional<bool> consonant = CheckEndsWithFinalConsonant(word);
    if (!consonant) return text + postposition->asWritten;
    return text + (*consonant ? postposition->afterConsonant : postposition->afterVowel);
}

// Unicode orders the syllables so that the final consonant changes fastest. 가 has offset 0 and no
// final; 한 (0xD55C) has offset 10588, and 10588 % 28 = 4, so it has one.
std::optional<bool> KoreanFormatInfo::CheckEndsWithFinalConsonant(char32_t character) {
    if (character >= FIRST_SYLLABLE && character <= LAST_SYLLABLE)
        return (character - FIRST_SYLLABLE) % FINALS_PER_VOWEL != 0;
    if (DIGITS_ENDING_IN_VOWEL.find(character) != std::u32string_view::npos) return false;
    if (DIGITS_ENDING_IN_CONSONANT.find(character) != std::u32string_view::npos) return true;
    return std::nullopt;
}

std::optional<bool> KoreanFormatInfo::CheckEndsWithFinalConsonant(std::string_view text) {
    const icu::UnicodeString units = FromUtf8(text);
    // Walks back over characters that decide nothing, such as a closing bracket: "사과)" is judged
    // by 과. Single UTF-16 units are enough, since the syllables and digits each fit in one.
    for (int32_t end = units.length(); end > 0; --end) {
        // A Latin letter says little by itself, so the whole run of letters up to here is judged
        // as one word.
        if (IsLatin(units[end - 1])) {
            int32_t start = end;
            while (start > 0 && IsLatin(units[start - 1])) --start;
            return !EndsInVowelSound(units.tempSubStringBetween(start, end));
        }
        if (const auto decided = CheckEndsWithFinalConsonant(char32_t{units[end - 1]})) return decided;
    }
    return std::nullopt;
}
