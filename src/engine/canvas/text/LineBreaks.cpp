#include "engine/canvas/text/LineBreaks.h"

#include <stdexcept>

#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/utext.h>

#include "engine/core/Utf8.h"

namespace {

/// The particles after which a Japanese phrase ends although the next one begins with kana too: 期限が|あります,
/// 選んで|ください. ICU's phrases also end inside a word's ending, as in くだ|さい and 集めま|しょう.
constexpr std::u32string_view PhraseEndingParticles = U"はがをにでてもへとの";

UChar32 CharacterAt(std::string_view text, size_t at) { return static_cast<UChar32>(Utf8::Next(text, at)); }

size_t StartBefore(std::string_view text, size_t at) {
    while (at > 0 && (static_cast<unsigned char>(text[--at]) & 0xc0) == 0x80) {
    }
    return at;
}

UChar32 CharacterBefore(std::string_view text, size_t at) { return CharacterAt(text, StartBefore(text, at)); }

bool IsHangulSyllable(UChar32 character) { return ublock_getCode(character) == UBLOCK_HANGUL_SYLLABLES; }

/// The rules allow a break between any two Korean syllables; readers expect one only between words.
bool SplitsKoreanWord(UChar32 before, UChar32 after) {
    return !u_isWhitespace(before) && (IsHangulSyllable(after) || (IsHangulSyllable(before) && u_isalnum(after)));
}

bool IsInBlock(UChar32 character, std::initializer_list<UBlockCode> blocks) {
    const UBlockCode block = ublock_getCode(character);
    return std::ranges::find(blocks, block) != blocks.end() && !u_ispunct(character);
}

bool IsHiragana(UChar32 character) { return IsInBlock(character, {UBLOCK_HIRAGANA}); }

/// The long vowel mark counts, the middle dot between the names of a person does not.
bool IsKatakana(UChar32 character) {
    return IsInBlock(character, {UBLOCK_KATAKANA, UBLOCK_KATAKANA_PHONETIC_EXTENSIONS});
}

bool IsKana(UChar32 character) { return IsHiragana(character) || IsKatakana(character); }

bool IsIdeograph(UChar32 character) { return u_hasBinaryProperty(character, UCHAR_IDEOGRAPHIC) != 0; }

bool HasKana(std::string_view text) {
    for (size_t next = 0; next < text.size();)
        if (IsKana(static_cast<UChar32>(Utf8::Next(text, next)))) return true;
    return false;
}

/// What a Japanese word is made of, unlike the kana of its ending and the marks between words.
bool IsWordLetter(UChar32 character) {
    return !IsHiragana(character) && (IsIdeograph(character) || IsKatakana(character) || u_isalnum(character));
}

/// A number and its counter or ordinal read as one word: 第1名, 3個.
bool SplitsNumber(UChar32 before, UChar32 after) {
    return (u_isdigit(before) && IsIdeograph(after)) || (IsIdeograph(before) && u_isdigit(after));
}

/// A Japanese phrase is a word and the kana that end it, so it ends in kana or a mark: ICU's dictionary also ends
/// phrases between the words of a compound (強化|コイン), before a verb's ending (使|いました) and inside it.
bool SplitsJapanesePhrase(std::string_view text, size_t at) {
    const size_t start = StartBefore(text, at);
    const UChar32 before = CharacterAt(text, start), after = CharacterAt(text, at);
    if (IsWordLetter(before)) return IsWordLetter(after) || IsHiragana(after);
    if (!IsHiragana(before) || PhraseEndingParticles.find(before) != std::u32string_view::npos) return false;
    if (IsHiragana(after)) return true;
    // A kana between two ideographs belongs to their word: 受け取って, 書き込み.
    return IsIdeograph(after) && start > 0 && IsIdeograph(CharacterBefore(text, start));
}

UBreakIterator* OpenBreaker(UBreakIteratorType type, const char* locale) {
    UErrorCode error = U_ZERO_ERROR;
    UBreakIterator* breaker = ubrk_open(type, locale, nullptr, 0, &error);
    if (!breaker || U_FAILURE(error)) throw std::runtime_error("The line breaking rules are missing");
    return breaker;
}

UBreakIterator* CommonLines() {
    static const icu::LocalUBreakIteratorPointer breaker(OpenBreaker(UBRK_LINE, ""));
    return breaker.getAlias();
}

/// The common rules allow a break between any two Japanese letters, inside a word or a name; Japanese text, which
/// always has kana, is broken between its phrases only.
UBreakIterator* JapanesePhrases() {
    static const icu::LocalUBreakIteratorPointer breaker(OpenBreaker(UBRK_LINE, "ja@lw=phrase"));
    return breaker.getAlias();
}

UBreakIterator* JapaneseWords() {
    static const icu::LocalUBreakIteratorPointer breaker(OpenBreaker(UBRK_WORD, "ja"));
    return breaker.getAlias();
}

/// A breaker set to a text for the life of this.
class Breaking {
public:
    Breaking(UBreakIterator* breaker, std::string_view text) : breaker(breaker) {
        UErrorCode error = U_ZERO_ERROR;
        utext_openUTF8(&source, text.data(), static_cast<int64_t>(text.size()), &error);
        ubrk_setUText(breaker, &source, &error);
    }
    Breaking(const Breaking&) = delete;
    Breaking& operator=(const Breaking&) = delete;
    ~Breaking() { utext_close(&source); }

    int32_t Next() const { return ubrk_next(breaker); }
    bool IsBoundary(size_t byte) const { return ubrk_isBoundary(breaker, static_cast<int32_t>(byte)) != 0; }

private:
    UBreakIterator* breaker;
    UText source = UTEXT_INITIALIZER;
};

bool IsSingleKana(std::string_view text, size_t begin, size_t end) {
    return IsKana(static_cast<UChar32>(Utf8::Next(text, begin))) && begin == end;
}

/// The dictionary spells out a word that it does not know, as ガチャ, a kana at a time; such kana stay together.
void MarkWordsWithin(std::string_view text, std::vector<LineBreaks::Kind>& kinds) {
    const Breaking words(JapaneseWords(), text), lines(CommonLines(), text);
    size_t begin = 0;
    for (auto end = static_cast<size_t>(words.Next()), next = end; end < text.size(); begin = end, end = next) {
        next = static_cast<size_t>(words.Next());
        if (IsSingleKana(text, begin, end) && IsSingleKana(text, end, next)) continue;
        const UChar32 before = CharacterBefore(text, end), after = CharacterAt(text, end);
        if (kinds[end] == LineBreaks::Kind::None && IsWordLetter(before) && IsWordLetter(after) &&
            !SplitsNumber(before, after) && lines.IsBoundary(end))
            kinds[end] = LineBreaks::Kind::Word;
    }
}

}  // namespace

void LineBreaks::Find(std::string_view text, std::vector<Kind>& kinds) {
    kinds.assign(text.size(), Kind::None);
    if (text.empty()) return;
    const bool isJapanese = HasKana(text);
    const Breaking lines(isJapanese ? JapanesePhrases() : CommonLines(), text);
    for (auto at = static_cast<size_t>(lines.Next()); at < text.size(); at = static_cast<size_t>(lines.Next())) {
        const UChar32 before = CharacterBefore(text, at), after = CharacterAt(text, at);
        if (!SplitsKoreanWord(before, after) && !SplitsNumber(before, after) &&
            !(isJapanese && SplitsJapanesePhrase(text, at)))
            kinds[at] = Kind::Phrase;
    }
    if (isJapanese) MarkWordsWithin(text, kinds);
}
