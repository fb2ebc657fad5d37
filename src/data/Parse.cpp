/*
 * Turns short texts into values and back: localized messages, Korean times, number lists, colours
 * and vectors. The two Korean converters share one path: a loop finds a token, a converter reads
 * its fields by fixed offsets, and the result replaces the token. The list readers split at
 * commas, check the count and then convert each part, so a wrong shape ends in an exception, while
 * a malformed Korean token just stays in the text.
 */
#include "data/Parse.h"

#include "data/Languages.h"
#include "data/STR.h"
#include "data/StrReader.h"
#include "engine/core/Log.h"
#include "engine/core/Trimmed.h"
#include "wire/DateTime.h"

using Tolvenmark::DateTime;

namespace {

constexpr std::array<std::string_view, 4> orderTailHigh = {"ST", "ND", "RD", "TH"};
constexpr std::array<std::string_view, 4> orderTailLow = {"st", "nd", "rd", "th"};
constexpr std::array<std::string_view, 10> DIGIT = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};

constexpr std::chrono::hours KOREA_UTC_OFFSET{9};
// The zeros only hold places. The length and the offsets used by the converters describe one
// layout and must change together: the key takes 10 characters and the quote one, so the hour
// starts at 11 and the minute at 14.
constexpr size_t TIME_TOKEN_LENGTH = std::string_view("KoreanTime'00:00'").size();
constexpr size_t DATE_TOKEN_LENGTH = std::string_view("KoreanDate'0000. 00. 00' '00:00'").size();

/// -1, which no part of a date may be, when the field is no number.
int Field(std::string_view token, size_t offset, size_t length) {
    return TextTools::ToNumber<int>(token.substr(offset, length)).value_or(-1);
}

// Nothing comes back when a part is out of range, which includes the -1 of an unreadable field.
// Korean 05:00 on 31 May is first taken as 05:00 UTC, then moved back 9 hours to 20:00 UTC on 30
// May, so the day can change even before the local offset is applied.
std::optional<DateTime::Calendar> KoreanToLocal(int year, int month, int day, int hour, int minute) {
    const auto date = std::chrono::year(year) / month / day;
    if (year < 1 || !date.ok() || hour < 0 || hour > 23 || minute < 0 || minute > 59) return std::nullopt;
    const DateTime korean = DateTime::FromDate(year, month, day, hour, minute, 0, DateTime::Kind::Utc);
    return (korean - KOREA_UTC_OFFSET).ToLocalTime().ToCalendar();
}

// Each round searches from the start of the text, so a token that cannot be converted must end the
// loop, or it would be found again forever. A token cut off by the end of the text counts as such.
// Equal tokens are replaced together in one round.
template <class Convert>
std::string ReplaceTokens(std::string text, std::string_view key, size_t tokenLength, Convert convert) {
    const std::string opening = std::string(key) + "'";
    for (size_t at; (at = text.find(opening)) != std::string::npos;) {
        const std::string token = text.substr(at, tokenLength);
        const std::optional<std::string> local = token.size() == tokenLength ? convert(token) : std::nullopt;
        if (!local) break;
        TextTools::ReplaceAll(text, token, *local);
    }
    return text;
}

std::vector<std::string_view> Components(std::string_view text, size_t count) {
    std::vector<std::string_view> components = TextTools::Split(text, ",");
    if (components.size() != count) throw std::invalid_argument(fmt::format("'{}' is not {} values", text, count));
    return components;
}

template <class Number>
Number Read(std::string_view text) {
    if (const auto number = TextTools::ToNumber<Number>(text)) return *number;
    throw std::invalid_argument(fmt::format("'{}' is not a fitting number", text));
}

template <class Number, size_t count>
std::array<Number, count> ReadAll(std::string_view text) {
    std::array<Number, count> numbers;
    std::ranges::transform(Components(text, count), numbers.begin(), Read<Number>);
    return numbers;
}

std::pair<float, float> ReadRange(std::string_view text) {
    // Without a tilde the position is npos, so the first substr takes the whole text and the end
    // repeats the start: "5" gives 5 and 5, "1~2" gives 1 and 2.
    const size_t tilde = text.find('~');
    const float start = Read<float>(text.substr(0, tilde));
    return {start, tilde == std::string_view::npos ? start : Read<float>(text.substr(tilde + 1))};
}

}  // namespace

// Clamping sends each place from 3 up to "TH" and negative ones to "ST", so the index always fits
// the table. `Digit` below does not clamp: outside 0 to 9, `at` throws std::out_of_range.
std::string Parse::OrderTailHigh(int place) { return std::string(orderTailHigh[std::clamp(place, 0, 3)]); }
std::string Parse::OrderTailLow(int place) { return std::string(orderTailLow[std::clamp(place, 0, 3)]); }
std::string Parse::Digit(int digit) { return std::string(DIGIT.at(digit)); }

std::string Parse::GetStringByNatLanguage(std::string_view strInput) {
    if (Trimmed(strInput).empty()) return {};  // no message at all, as the app state usually has
    for (const NatCode language : {Languages::curNatCode, NatCode::English}) {
        const std::string name = Languages::GetNativeName(language);
        // A fresh copy for each language, so the search for English starts from the full input
        // whatever the first search did to its text.
        std::string text(strInput), section;
        if (StrReader::Load_Keyword(text, section, "{" + name + "}", "{/" + name + "}")) return section;
    }
    Log::Info("{}", STR::RED("Not Found nat code"));
    return {};
}

std::string Parse::ConvertKoreanTimeToLocal(std::string strInput) {
    const auto convert = [](std::string_view token) -> std::optional<std::string> {
        // The token holds only a clock time, but the local offset can depend on the day, so
        // today's UTC date fills the gap.
        const DateTime::Calendar today = DateTime::UtcNow().ToCalendar();
        const auto local = KoreanToLocal(today.year, today.month, today.day, Field(token, 11, 2), Field(token, 14, 2));
        if (!local) return std::nullopt;
        return fmt::format("{:02}:{:02}", local->hour, local->minute);
    };
    return ReplaceTokens(std::move(strInput), KOREAN_TIME_KEY, TIME_TOKEN_LENGTH, convert);
}

std::string Parse::ConvertKoreanDateToLocal(std::string strInput, bool showTime) {
    const auto convert = [showTime](std::string_view token) -> std::optional<std::string> {
        const auto local = KoreanToLocal(Field(token, 11, 4), Field(token, 17, 2), Field(token, 21, 2),
                                         Field(token, 26, 2), Field(token, 29, 2));
        if (!local) return std::nullopt;
        // The date is the local one even when the time is not shown: '2019. 05. 31' '05:00' reads
        // 2019. 05. 30 for a player on UTC.
        const std::string date = fmt::format("{:04}. {:02}. {:02}", local->year, local->month, local->day);
        return showTime ? fmt::format("{} {:02}:{:02}", date, local->hour, local->minute) : date;
    };
    return ReplaceTokens(std::move(strInput), KOREAN_DATE_KEY, DATE_TOKEN_LENGTH, convert);
}

std::pair<int, int> Parse::ToIntPair(std::string_view text) {
    const auto [first, second] = ReadAll<int, 2>(text);
    return {first, second};
}

std::pair<Vector3, Vector3> Parse::ToRange3(std::string_view text) {
    const auto components = Components(text, 3);
    const auto x = ReadRange(components[0]), y = ReadRange(components[1]), z = ReadRange(components[2]);
    return {{x.first, y.first, z.first}, {x.second, y.second, z.second}};
}

Color Parse::ToColor(std::string_view text) {
    // The number of commas picks the form. Three values, which is two commas, fall into the
    // default case and throw there because four are required. A single value sets alpha as well,
    // so "0.5" is a half-transparent grey.
    switch (std::ranges::count(text, ',')) {
        case 0: {
            const float all = Read<float>(text);
            return {all, all, all, all};
        }
        case 1: {
            const auto [grey, alpha] = ReadAll<float, 2>(text);
            return {grey, grey, grey, alpha};
        }
        default: {
            const auto [r, g, b, a] = ReadAll<float, 4>(text);
            return {r, g, b, a};
        }
    }
}

std::array<uint8_t, 4> Parse::ToColor32(std::string_view text) { return ReadAll<uint8_t, 4>(text); }

std::string Parse::ToString(Vector3 vector, int decimals) {
    // Argument 0 is the precision that all three numbers share; with 1 decimal, (1, 2.5, 3)
    // becomes "1.0, 2.5, 3.0".
    return fmt::format("{1:.{0}f}, {2:.{0}f}, {3:.{0}f}", decimals, vector.x, vector.y, vector.z);
}
