#pragma once

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "data/TextTools.h"
#include "engine/core/Enum.h"
#include "engine/core/Trimmed.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

/// Small conversions between values and the texts that players, servers and tools write.
class Parse {
public:
    static constexpr std::string_view KOREAN_TIME_KEY = "KoreanTime";
    static constexpr std::string_view KOREAN_DATE_KEY = "KoreanDate";

    /// The ordinal suffix of a place counted from 0. Everything after the third is "TH".
    static std::string OrderTailHigh(int place);
    static std::string OrderTailLow(int place);
    static std::string Digit(int digit);

    /// What stands between {Korean} and {/Korean}, for the current language, else for English, else nothing.
    static std::string GetStringByNatLanguage(std::string_view strInput);
    /// Puts the player's local time in place of each KoreanTime'21:00'. Stops at a malformed one.
    static std::string ConvertKoreanTimeToLocal(std::string strInput);
    /// The same for KoreanDate'2019. 05. 31' '21:00'.
    static std::string ConvertKoreanDateToLocal(std::string strInput, bool showTime);

    // The readers below throw std::invalid_argument on a text of another shape.

    /// By exact name or by number.
    template <NamedEnum E>
    static E ToEnum(std::string_view strName) {
        if (const auto named = EnumFromName<E>(Trimmed(strName))) return *named;
        if (const auto number = TextTools::ToNumber<std::underlying_type_t<E>>(strName)) return static_cast<E>(*number);
        throw std::invalid_argument("Unknown name '" + std::string(strName) + "'");
    }

    static std::pair<int, int> ToIntPair(std::string_view text);
    /// The start and the end of "1~2, 5, 0", where a component without "~" does not vary.
    static std::pair<Vector3, Vector3> ToRange3(std::string_view text);
    /// One value for all channels, two for grey and alpha, or four.
    static Color ToColor(std::string_view text);
    static std::array<uint8_t, 4> ToColor32(std::string_view text);

    static std::string ToString(Vector3 vector, int decimals = 3);
};
