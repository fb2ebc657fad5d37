#include "standin/PlayerTexts.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uspoof.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace StandIn {
namespace {

bool IsLineBreak(UChar32 character) { return character == '\n' || character == '\r'; }

/// Where the wire's reader met bytes that were not UTF-8; no keyboard types it.
constexpr UChar32 replacement = 0xFFFD;

/// The marks that embed, override or isolate a run of text in another direction, and those that set one.
bool TurnsDirection(UChar32 character) {
    return character == 0x061C || character == 0x200E || character == 0x200F ||
           (character >= 0x202A && character <= 0x202E) || (character >= 0x2066 && character <= 0x2069);
}

/// Calls `each` with every character; false at once for bytes that are not well-formed UTF-8, or when `each` is.
template <class Each>
bool EveryCharacter(std::string_view text, Each each) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    for (int32_t offset = 0; offset < length;) {
        UChar32 character = 0;
        U8_NEXT(bytes, offset, length, character);
        if (character < 0 || !each(character)) return false;
    }
    return true;
}

using Checker = std::unique_ptr<USpoofChecker, decltype(&uspoof_close)>;

/// Made once: building the confusables' table takes a while.
const USpoofChecker* SkeletonMaker() {
    static const Checker checker = [] {
        UErrorCode status = U_ZERO_ERROR;
        Checker made(uspoof_open(&status), uspoof_close);
        if (U_FAILURE(status)) made.reset();
        return made;
    }();
    return checker.get();
}

/// Compatibility forms and case folded together; the text as it came should ICU fail.
std::string Folded(std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* folding = icu::Normalizer2::getNFKCCasefoldInstance(status);
    if (U_FAILURE(status)) return std::string(text);
    const icu::UnicodeString folded =
        folding->normalize(icu::UnicodeString::fromUTF8({text.data(), static_cast<int32_t>(text.size())}), status);
    if (U_FAILURE(status)) return std::string(text);
    std::string result;
    return folded.toUTF8String(result);
}

/// Each character taken to the one that it is made to look like, by the confusables' table.
std::string Skeleton(const std::string& text) {
    const USpoofChecker* skeletons = SkeletonMaker();
    if (!skeletons) return text;
    UErrorCode status = U_ZERO_ERROR;
    const auto length = static_cast<int32_t>(text.size());
    const int32_t needed = uspoof_getSkeletonUTF8(skeletons, 0, text.data(), length, nullptr, 0, &status);
    if (status != U_BUFFER_OVERFLOW_ERROR) return text;
    status = U_ZERO_ERROR;
    std::string skeleton(static_cast<size_t>(needed), '\0');
    uspoof_getSkeletonUTF8(skeletons, 0, text.data(), length, skeleton.data(), needed, &status);
    return U_SUCCESS(status) ? skeleton : text;
}

bool IsPictographic(UChar32 character) { return u_hasBinaryProperty(character, UCHAR_EXTENDED_PICTOGRAPHIC); }

/// A braille pattern without dots is a symbol to Unicode, and no blank, yet it draws as one.
constexpr UChar32 blankBraille = 0x2800;

bool IsInvisible(UChar32 character) {
    const auto type = static_cast<UCharCategory>(u_charType(character));
    return type == U_CONTROL_CHAR || type == U_FORMAT_CHAR || type == U_SPACE_SEPARATOR || type == U_LINE_SEPARATOR ||
           type == U_PARAGRAPH_SEPARATOR || u_isUWhiteSpace(character) ||
           u_hasBinaryProperty(character, UCHAR_DEFAULT_IGNORABLE_CODE_POINT) || character == blankBraille;
}

/// A variation selector picks how the character before it shows, as an emoji's colours do, and a joiner between two
/// emoji makes them one: both draw, and the name's key leaves them out.
bool ShapesAnEmoji(const std::vector<UChar32>& characters, size_t at) {
    const UChar32 character = characters[at];
    if (u_hasBinaryProperty(character, UCHAR_VARIATION_SELECTOR)) return at > 0 && IsPictographic(characters[at - 1]);
    constexpr UChar32 joiner = 0x200D;
    // Before the next emoji may stand a variation selector of the one before.
    const auto pictographicBefore = [&] {
        for (size_t before = at; before-- > 0;)
            if (!u_hasBinaryProperty(characters[before], UCHAR_VARIATION_SELECTOR))
                return IsPictographic(characters[before]) ||
                       u_hasBinaryProperty(characters[before], UCHAR_EMOJI_MODIFIER);
        return false;
    };
    return character == joiner && at + 1 < characters.size() && IsPictographic(characters[at + 1]) &&
           pictographicBefore();
}

}  // namespace

bool IsPlainText(std::string_view text, LineBreaks lineBreaks) {
    return EveryCharacter(text, [lineBreaks](UChar32 character) {
        if (IsLineBreak(character)) return lineBreaks == LineBreaks::Kept;
        return u_charType(character) != U_CONTROL_CHAR && !TurnsDirection(character) && character != replacement;
    });
}

std::string OnOneLine(std::string text) {
    std::ranges::replace(text, '\n', ' ');
    std::ranges::replace(text, '\r', ' ');
    return text;
}

bool HasInvisibleCharacters(std::string_view name) {
    std::vector<UChar32> characters;
    if (!EveryCharacter(name, [&](UChar32 character) { return characters.push_back(character), true; })) return true;
    for (size_t at = 0; at < characters.size(); ++at)
        if (IsInvisible(characters[at]) && !ShapesAnEmoji(characters, at)) return true;
    return false;
}

std::string ClanNameKey(std::string_view name) {
    if (!EveryCharacter(name, [](UChar32) { return true; })) return {};
    // Folded again after the skeleton, whose letters are not all of one case: a zero goes to a capital O.
    return Folded(Skeleton(Folded(name)));
}

}  // namespace StandIn
