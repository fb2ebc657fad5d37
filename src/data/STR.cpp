/*
 * Looks up texts by key and fills in parameters, colour and size tags and Korean postpositions,
 * and writes times and numbers for the player's language. The loaded texts sit in one shared store
 * that `Init` builds aside and `Publish` swaps in; the colour names sit in a separate map that has
 * to be filled before colour tags resolve. `Get` runs its rewriting steps in a fixed order, each
 * working on the result of the one before. The number functions do not need the store: they build
 * their tables for all languages on first use and pick an entry by the current language at each
 * call.
 */
#include "data/STR.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <memory>
#include <stdexcept>

#include <unicode/dcfmtsym.h>
#include <unicode/numfmt.h>

#include "data/KoreanFormatInfo.h"
#include "data/Languages.h"
#include "data/Parse.h"
#include "data/Strings.h"
#include "data/TextTools.h"
#include "data/YieldTick.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/core/Utf8.h"

using TextTools::ReplaceAll;

namespace {

// The values are indexes into COLOR_PRESET, so the enum and both tables must keep the same order.
// The last entry, LIGHTGREEN, has no enumerator and is reached only by name in a colour tag.
enum Preset { Red, Yellow, White, Green, Blue, Sky, Purple, Orange, Gray, Black, LightGray };
constexpr std::array<std::string_view, 12> COLOR_NAME = {
    "RED", "YELLOW", "WHITE", "GREEN", "BLUE", "SKY", "PURPLE", "ORANGE", "GRAY", "BLACK", "LIGHTGRAY", "LIGHTGREEN"};
constexpr std::array<std::string_view, 12> COLOR_PRESET = {"ff0000", "ffff00", "ffffff", "33ff33", "0088ff", "33ccff",
                                                           "cc44ff", "ff6600", "999999", "000000", "cccccc", "77ff77"};

constexpr std::string_view COLOR_CUTTER = "<C=";
constexpr std::string_view SIZE_CUTTER = "<S=";
constexpr std::string_view POSTPOSITION_CUTTER = "{";

// U+2060 takes no room and allows no line break, so it can split a piece of markup unseen.
constexpr std::string_view WORD_JOINER = "\u2060";

constexpr int MINUTE_SECONDS = 60;
constexpr int HOUR_SECONDS = 3600;
constexpr int DAY_SECONDS = 86400;
// A float slightly above 1/60, so a whole minute does not fall just short and get cut to the
// minute before.
constexpr float MINUTES_PER_SECOND = 0.016666668f;

std::unique_ptr<Strings> strings;
std::map<std::string_view, std::string_view> dicColorMapper;

std::string Colored(Preset preset, std::string_view text) {
    return fmt::format("<color='#{}'>{}</color>", COLOR_PRESET[preset], text);
}

// The ban checks go through here and throw while no store is loaded, whereas `Get` answers with an
// empty text.
const Strings& PublishedStore() {
    if (!strings) throw std::logic_error("The texts have not been loaded");
    return *strings;
}

/// Rewrites each `cutter` + value + ">" whose value `translate` knows, and every closing tag.
template <class Translate>
void ConvertTags(std::string& text, std::string_view cutter, std::string_view closer, std::string_view richCloser,
                 Translate translate) {
    // Only the part before ">" is replaced, so the translators return a tag without its end:
    // "<C=RED>" becomes "<color='#ff0000'" and the old ">" closes it. An unknown value leaves its
    // opening tag as it stands. A text without any such opening keeps its closing tags too.
    size_t at = text.find(cutter);
    if (at == std::string::npos) return;
    for (; at != std::string::npos; at = text.find(cutter, at + 1)) {
        const size_t end = text.find('>', at);
        if (end == std::string::npos) break;
        const size_t start = at + cutter.size();
        if (const auto tag = translate(std::string_view(text).substr(start, end - start)))
            text.replace(at, end - at, *tag);
    }
    ReplaceAll(text, closer, richCloser);
}

std::optional<std::string> ColorTag(std::string_view name) {
    // While the map is empty, each name is unknown and colour tags stay in the text as written.
    const auto found = dicColorMapper.find(name);
    if (found == dicColorMapper.end()) return std::nullopt;
    return fmt::format("<color='#{}'", found->second);
}

std::optional<std::string> SizeTag(std::string_view digits) {
    const std::optional<int> size = TextTools::ToNumber<int>(digits);
    if (!size) return std::nullopt;
    return fmt::format("<size={}", *size);
}

/// The parameter whose first occurrence in `piece` lies furthest to the right.
const std::string* NearestParameter(std::string_view piece, std::span<const std::string> params) {
    const std::string* nearest = nullptr;
    size_t nearestAt = 0;
    for (const std::string& param : params) {
        // Empty parameters are skipped, since an empty string would be found at 0 in any piece.
        // When two parameters start at the same position, the earlier one in the list wins.
        const size_t at = param.empty() ? std::string_view::npos : piece.find(param);
        if (at == std::string_view::npos || (nearest && at <= nearestAt)) continue;
        nearest = &param;
        nearestAt = at;
    }
    return nearest;
}

size_t FindPostposition(std::string_view text, size_t from) {
    // A brace followed by the word joiner came from `Literal` and is plain text, so the search
    // passes over it.
    size_t at = text.find(POSTPOSITION_CUTTER, from);
    while (at != std::string_view::npos && text.substr(at + 1).starts_with(WORD_JOINER))
        at = text.find(POSTPOSITION_CUTTER, at + 1);
    return at;
}

void FitPostpositions(std::string& text, std::span<const std::string> params) {
    size_t open = FindPostposition(text, 0);
    if (open == std::string::npos) return;

    // Positions are taken from this unchanged copy while `text` is edited, so earlier replacements
    // cannot shift them.
    const std::string original = text;
    const std::string_view source = original;
    for (size_t pieceStart = 0; open != std::string::npos;) {
        const size_t next = FindPostposition(source, open + 1);
        const size_t close = source.find('}', open);
        const std::string_view before = source.substr(pieceStart, open - pieceStart);
        const std::string* word = NearestParameter(before, params);
        // Skips a brace that has no parameter before it, that is never closed, or that meets
        // another opening brace first.
        if (word && close < next) {
            // The tail runs from the parameter to the brace and is kept whole, so a closing tag
            // between them survives. With the parameter 철수 in "철수</color>{이/가}", a fitted form 철수가
            // loses its first part, the word, and 가 lands after the tag.
            const std::string_view tail = before.substr(before.find(*word));
            const std::string_view format = source.substr(open + 1, close - open - 1);
            const std::string fitted = KoreanFormatInfo::InvariantInfo().Format(format, *word);
            ReplaceAll(text, fmt::format("{}{{{}}}", tail, format), std::string(tail) + fitted.substr(word->size()));
        }
        pieceStart = open + 1;
        open = next;
    }
}

bool StartsWithParameterMarker(std::string_view text) {
    if (!text.starts_with('_')) return false;
    // At least one digit must stand between the underscores: "_12_" has its end at 3 and passes,
    // while "__" has it at 1 and fails.
    const size_t end = text.find_first_not_of("0123456789", 1);
    return end != std::string_view::npos && end > 1 && text[end] == '_';
}

/// Race times come from the network too, so the conversion must stand any float.
int WholePart(float value) {
    constexpr float limit = 2e9f;
    // Clamping lets NaN through, and converting NaN or a value beyond int is undefined, so NaN is
    // caught first. The limit lies just inside the range of int.
    return std::isnan(value) ? 0 : static_cast<int>(std::clamp(value, -limit, limit));
}

}  // namespace

Routine STR::Init(bool asyncLoad, std::vector<std::shared_ptr<TextAsset>> taString,
                  std::shared_ptr<TextAsset> taBanNick, std::shared_ptr<TextAsset> taBanChat, bool fillColorMapper) {
    Tolvenmark::YieldTick budget;
    // Until `Publish`, readers go on using the previous store, even when loading is spread over
    // several frames. They never see a half-filled one.
    auto store = std::make_unique<Strings>();
    for (const auto& table : taString) {
        store->AddString(table->name, table->text);
        if (asyncLoad && budget.Check()) co_await NextFrame();
    }
    if (taBanNick) store->AddBanString(taBanNick->text, /*forNick*/ true);
    if (asyncLoad) co_await NextFrame();

    if (taBanChat) store->AddBanString(taBanChat->text, /*forNick*/ false);
    Publish(std::move(store));
    if (asyncLoad) co_await NextFrame();

    if (!fillColorMapper) co_return;
    FillColorMapper();
    if (asyncLoad) co_await NextFrame();
}

void STR::Publish(std::unique_ptr<Strings> store) {
    // The previous store is destroyed here, so nothing may hold on to views into it across this
    // call.
    strings = std::move(store);
    forLauncher = false;
}

void STR::FillColorMapper() {
    for (size_t i = 0; i < COLOR_NAME.size(); ++i) dicColorMapper[COLOR_NAME[i]] = COLOR_PRESET[i];
}

void STR::Destroy() {
    strings.reset();
    dicColorMapper.clear();
}

std::string STR::Get(std::string_view key, std::span<const std::string> paramList) {
    if (!strings) return {};
    std::string text(strings->Get(key));
    // Parameters go in first, so that markup inside them is converted too and the postposition
    // step can find their text. They are replaced in order, which means a "_2_" inside the first
    // parameter is filled by the second. The closing underscore keeps "_1_" from matching within
    // "_10_".
    for (size_t i = 0; i < paramList.size(); ++i) ReplaceAll(text, fmt::format("_{}_", i + 1), paramList[i]);
    ConvertTags(text, COLOR_CUTTER, "</C>", "</color>", ColorTag);
    ConvertTags(text, SIZE_CUTTER, "</S>", "</size>", SizeTag);
    FitPostpositions(text, paramList);
    return text;
}

std::string STR::Literal(std::string_view text) {
    // Going byte by byte is sound, because in UTF-8 an ASCII byte never occurs inside a longer
    // character. Markup that already has its joiner gets no second one, so applying this twice
    // changes nothing more.
    std::string result;
    for (; !text.empty(); text.remove_prefix(1)) {
        result += text.front();
        const bool opensMarkup = text.front() == '<' || text.front() == '{' || StartsWithParameterMarker(text);
        if (opensMarkup && !text.substr(1).starts_with(WORD_JOINER)) result += WORD_JOINER;
    }
    return result;
}

std::string STR::RED(std::string_view text) { return Colored(Red, text); }
std::string STR::YELLOW(std::string_view text) { return Colored(Yellow, text); }
std::string STR::WHITE(std::string_view text) { return Colored(White, text); }
std::string STR::GREEN(std::string_view text) { return Colored(Green, text); }
std::string STR::BLUE(std::string_view text) { return Colored(Blue, text); }
std::string STR::SKY(std::string_view text) { return Colored(Sky, text); }
std::string STR::PURPLE(std::string_view text) { return Colored(Purple, text); }
std::string STR::ORANGE(std::string_view text) { return Colored(Orange, text); }
std::string STR::GRAY(std::string_view text) { return Colored(Gray, text); }
std::string STR::BLACK(std::string_view text) { return Colored(Black, text); }
std::string STR::LIGHTGRAY(std::string_view text) { return Colored(LightGray, text); }
std::string STR::SIZE(std::string_view text, int size) { return fmt::format("<size={}>{}</size>", size, text); }
std::string STR::BOOL(bool value) { return value ? GREEN("True") : RED("False"); }
std::string STR::P2P(std::string_view text) { return GREEN("[P2P] ") + WHITE(text); }

std::string STR::TIME(int totalSec, int showLevel, bool showSec) {
    if (totalSec < MINUTE_SECONDS && !showSec) return Get("UNDER_MINUTE", "1");

    const std::pair<int, std::string_view> units[] = {{totalSec / DAY_SECONDS, "DAY"},
                                                      {totalSec % DAY_SECONDS / HOUR_SECONDS, "HOUR"},
                                                      {totalSec % HOUR_SECONDS / MINUTE_SECONDS, "MINUTE"},
                                                      {totalSec % MINUTE_SECONDS, "SECOND"}};
    // The search stops before the last unit, so 0 seconds still shows as a count of seconds and
    // not as an empty text. Zeros after the first unit shown are kept: 86460 at level 2 gives 1
    // day and 0 hours.
    auto unit = std::find_if(std::begin(units), std::end(units) - 1, [](const auto& each) { return each.first != 0; });
    std::string text;
    for (int shown = 0; shown < std::max(showLevel, 1) && unit != std::end(units); ++shown, ++unit)
        text += fmt::format("{}{}{}", shown > 0 ? " " : "", unit->first, Get(unit->second));
    return text;
}

std::string STR::TIME_HHMMSS(int totalSec) {
    return fmt::format("{}:{:02}", TIME_HHMM(totalSec), totalSec % MINUTE_SECONDS);
}

std::string STR::TIME_HHMM(int totalSec) {
    // Hours do not wrap at a day: 90000 seconds gives "25:00".
    return fmt::format("{:02}:{:02}", totalSec / HOUR_SECONDS, totalSec % HOUR_SECONDS / MINUTE_SECONDS);
}

std::string STR::TIME_MMSS(int totalSec) {
    return fmt::format("{:02}:{:02}", totalSec / MINUTE_SECONDS, totalSec % MINUTE_SECONDS);
}

std::string STR::TIME_MMSSMM(float elapsed, int fontSize) {
    // Digits are cut off, not rounded: 83.456 gives "01:23" and ".45". At font size 30 the small
    // print is 22.5, rounded up to 23.
    const std::string clock =
        fmt::format("{:02}:{:02}", WholePart(elapsed * MINUTES_PER_SECOND), WholePart(elapsed) % MINUTE_SECONDS);
    const std::string hundredths = fmt::format(".{:02}", WholePart(elapsed * 100) % 100);
    if (fontSize < 1) return clock + hundredths;
    return clock + SIZE(hundredths, static_cast<int>(std::ceil(static_cast<float>(fontSize) * MS_FONT_SIZE_RATIO)));
}

namespace {

/// The language whose forms a shown number takes: the game's, or the default one before any is chosen.
NatCode ShownLanguage() {
    // The result indexes arrays with NatCode::MAX entries, so a code outside that range must not
    // get through.
    return Languages::curNatCode >= NatCode::Korean && Languages::curNatCode < NatCode::MAX
               ? Languages::curNatCode
               : Languages::DEFAULT_NAT_CODE;
}

/// A number written with "." before its fraction, with its whole part grouped and the game language's decimal mark in
/// the point's place.
std::string WithDecimalMark(std::string written) {
    using Marks = std::array<std::string, static_cast<size_t>(NatCode::MAX)>;
    // Built once for all languages, so a later change of language needs no rebuild. If building
    // throws, the static stays uninitialized and the next call tries again.
    static const Marks marks = [] {
        Marks made;
        for (size_t language = 0; language < made.size(); ++language) {
            UErrorCode status = U_ZERO_ERROR;
            const icu::Locale locale(Languages::GetLocaleName(static_cast<NatCode>(language)));
            const icu::DecimalFormatSymbols symbols(locale, status);
            if (U_FAILURE(status)) throw std::runtime_error("The number formats are missing");
            symbols.getConstSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol).toUTF8String(made[language]);
        }
        return made;
    }();
    // The mark must be set before grouping, which may itself insert points: in German "1234.5"
    // becomes "1234,5" and then "1.234,5".
    if (const size_t point = written.find('.'); point != std::string::npos)
        written.replace(point, 1, marks[static_cast<size_t>(ShownLanguage())]);
    // The minus stays outside the part that is parsed and replaced, so `Grouped` receives the bare
    // digits.
    const size_t sign = written.starts_with('-') ? 1 : 0;
    const size_t figures = written.find_first_not_of("0123456789", sign);
    const size_t wholeEnd = figures == std::string::npos ? written.size() : figures;
    // Digits too many for int64_t, as in a fixed 1e30, make from_chars fail and stay ungrouped.
    // Infinity and NaN have no leading digits and pass unchanged.
    int64_t whole = 0;
    // Below a thousand, and in an exponent's form, nothing is grouped.
    if (wholeEnd - sign > 3 && (figures == std::string::npos || (written[figures] != 'e' && written[figures] != 'E')) &&
        std::from_chars(written.data() + sign, written.data() + wholeEnd, whole).ec == std::errc())
        written.replace(sign, wholeEnd - sign, STR::Grouped(whole));
    return written;
}

}  // namespace

std::string STR::Decimal(double number) { return WithDecimalMark(fmt::format("{}", number)); }

// Needs its own overload: the shortest form of 0.1f is "0.1", but widened to double it would show
// the float's error as extra digits.
std::string STR::Decimal(float number) { return WithDecimalMark(fmt::format("{}", number)); }

std::string STR::Fixed(double number, int decimals) {
    // A negative precision would make fmt throw, so it counts as 0.
    return WithDecimalMark(fmt::format("{:.{}f}", number, std::max(decimals, 0)));
}

std::string STR::Percent(double rate) {
    return KoreanFormatInfo::GetFormatInfo(Languages::GetLocaleName(ShownLanguage())).Format("P0", rate);
}

/// One formatter a language, made together the first time a number is shown: making one costs far more than using it.
std::string STR::Grouped(int64_t number) {
    using Formats = std::array<std::unique_ptr<icu::NumberFormat>, static_cast<size_t>(NatCode::MAX)>;
    static const Formats formats = [] {
        Formats made;
        for (size_t language = 0; language < made.size(); ++language) {
            UErrorCode status = U_ZERO_ERROR;
            const icu::Locale locale(Languages::GetLocaleName(static_cast<NatCode>(language)));
            made[language].reset(icu::NumberFormat::createInstance(locale, UNUM_DECIMAL, status));
            if (U_FAILURE(status) || !made[language]) throw std::runtime_error("The number formats are missing");
            made[language]->setGroupingUsed(true);
        }
        return made;
    }();
    icu::UnicodeString text;
    formats[static_cast<size_t>(ShownLanguage())]->format(number, text);
    std::string written;
    return text.toUTF8String(written);
}

std::string STR::TAIL_ORDER(int rank, int fontSize) {
    // Ranks count from 1 and suffixes from 0, so rank 2 asks for place 1 and gets "ND". A rank
    // below 1 is still printed as it is, with the suffix of the first.
    return fmt::format("{}<size={}>{}</size>", rank, static_cast<float>(fontSize) * MS_FONT_SIZE_RATIO,
                       Parse::OrderTailHigh(std::max(rank, 1) - 1));
}

int STR::GetStringLengthForUTF16(std::string_view target) {
    int length = 0;
    // A Hangul syllable is one unit and counts 2, so "가a" is 3 long; an emoji outside the basic
    // plane is two units and counts 4.
    for (const char16_t unit : Utf8::ToUtf16(target)) length += unit < 128 ? 1 : 2;
    return length;
}

bool STR::IsBanNick(std::string_view text) { return PublishedStore().IsBanNick(text); }
bool STR::IsBanChat(std::string_view text) { return PublishedStore().IsBanChat(text); }
void STR::ReplaceBanChat(std::string& text) { PublishedStore().ReplaceBanChat(text); }
