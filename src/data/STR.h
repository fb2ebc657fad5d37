#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/FieldList.h"
#include "engine/scene/Routine.h"

class Strings;
class TextAsset;

/// Turns text keys into what the player reads, and formats times, places and colours. Main thread only.
///
/// A stored text may hold `_1_`, `_2_` ... for parameters, `<C=RED>..</C>`, `<S=30>..</S>`, and a Korean
/// postposition such as `{이/가}` after a parameter. Parameters may hold markup too, so pass anything that a player
/// wrote through `Literal`.
class STR {
public:
    /// The size of small print relative to the font's.
    static constexpr float MS_FONT_SIZE_RATIO = 0.75f;
    /// True while only the launcher's own texts are loaded.
    static inline bool forLauncher = true;

    /// Builds a new store and then publishes it. Without `asyncLoad` that is over when the routine has been started.
    static Routine Init(bool asyncLoad, std::vector<std::shared_ptr<TextAsset>> taString,
                        std::shared_ptr<TextAsset> taBanNick, std::shared_ptr<TextAsset> taBanChat,
                        bool fillColorMapper);
    /// The last steps of `Init`, for a store that is ready.
    static void Publish(std::unique_ptr<Strings> store);
    static void FillColorMapper();
    static void Destroy();

    /// Empty before any texts are loaded; a key that no table holds stands for itself.
    static std::string Get(std::string_view key, std::span<const std::string> paramList = {});
    /// Each parameter is a text or a number.
    template <class... Params>
        requires(sizeof...(Params) > 0 &&
                 ((std::is_arithmetic_v<Params> || std::is_constructible_v<std::string, const Params&>) && ...))
    static std::string Get(std::string_view key, const Params&... params) {
        return Get(key, std::array{ToText(params)...});
    }

    /// Looks the same on screen, but is markup neither to `Get` nor to a rich-text label.
    static std::string Literal(std::string_view text);

    static std::string RED(std::string_view text);
    static std::string YELLOW(std::string_view text);
    static std::string WHITE(std::string_view text);
    static std::string GREEN(std::string_view text);
    static std::string BLUE(std::string_view text);
    static std::string SKY(std::string_view text);
    static std::string PURPLE(std::string_view text);
    static std::string ORANGE(std::string_view text);
    static std::string GRAY(std::string_view text);
    static std::string BLACK(std::string_view text);
    static std::string LIGHTGRAY(std::string_view text);
    static std::string SIZE(std::string_view text, int size);
    static std::string BOOL(bool value);
    static std::string P2P(std::string_view text);
    template <class T>
    static std::string CLASS(const T& object) {
        return FieldList::Of(object);
    }

    /// At most `showLevel` units from the largest that is not zero: "1d 4h".
    static std::string TIME(int totalSec, int showLevel, bool showSec);
    static std::string TIME_HHMMSS(int totalSec);
    static std::string TIME_HHMM(int totalSec);
    static std::string TIME_MMSS(int totalSec);
    /// A race time. Given a font size, the hundredths are in small print.
    static std::string TIME_MMSSMM(float elapsed, int fontSize);
    /// A whole number with its thousands grouped as a reader of the game's language expects: 903,000, or 903.000 in
    /// German. Every count and amount that the game shows goes through this, and nothing reads one back.
    static std::string Grouped(int64_t number);
    /// A number with a fraction, in its shortest form, with its thousands grouped and the decimal mark of the game's
    /// language: 1,234.5, or 1.234,5 in German. Every fraction that the game shows goes through this, a number given to
    /// `Get` too.
    static std::string Decimal(double number);
    static std::string Decimal(float number);
    /// The same with so many decimals, rounded: 3.0, or 3,0 in German.
    static std::string Fixed(double number, int decimals);
    /// A rate, 1 for the whole, as a whole percentage written as the game's language writes one: 75%, or 75 % in
    /// German.
    static std::string Percent(double rate);
    /// A place, from 1, with its ordinal suffix in small print.
    static std::string TAIL_ORDER(int rank, int fontSize);

    /// The length that name limits count: 1 for an ASCII character, 2 for every other UTF-16 unit.
    static int GetStringLengthForUTF16(std::string_view target);
    static bool IsBanNick(std::string_view text);
    static bool IsBanChat(std::string_view text);
    static void ReplaceBanChat(std::string& text);

private:
    template <class Param>
    static std::string ToText(const Param& param) {
        if constexpr (std::is_floating_point_v<Param>) {
            return Decimal(param);
        } else if constexpr (std::is_arithmetic_v<Param>) {
            return fmt::format("{}", param);
        } else {
            return std::string(param);
        }
    }
};
