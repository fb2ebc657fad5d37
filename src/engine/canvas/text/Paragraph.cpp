#include "engine/canvas/text/Paragraph.h"

#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/utext.h>

#include "engine/canvas/Font.h"
#include "engine/core/Utf8.h"

namespace {

/// A rectangle sized to its text's preferred width must not wrap it for a rounding error.
constexpr float WidthTolerance = 0.01f;

UChar32 CharacterAt(std::string_view text, size_t at) { return Utf8::Next(text, at); }

bool IsHangulSyllable(UChar32 character) { return ublock_getCode(character) == UBLOCK_HANGUL_SYLLABLES; }

/// The rules allow a break between any two Korean syllables; readers expect one only between words.
bool SplitsKoreanWord(UChar32 before, UChar32 after) {
    return !u_isWhitespace(before) && (IsHangulSyllable(after) || (IsHangulSyllable(before) && u_isalnum(after)));
}

UBreakIterator* LineBreaker() {
    UErrorCode error = U_ZERO_ERROR;
    static const icu::LocalUBreakIteratorPointer breaker(ubrk_open(UBRK_LINE, "", nullptr, 0, &error));
    if (breaker.isNull()) throw std::runtime_error("The line breaking rules are missing");
    return breaker.getAlias();
}

}  // namespace

void Paragraph::Shape(const RichText::Parsed& parsed, Font& font) {
    text = parsed;
    ascent = font.Ascent();
    glyphs.clear();
    ShapeRuns(font);
    MarkWordStarts();
}

/// A run is a stretch in one typeface and one style.
void Paragraph::ShapeRuns(Font& font) {
    const std::string_view plain = text.plain;
    Typeface* face = &font.FaceFor(' ');
    size_t begin = 0;
    uint32_t span = 0;
    for (size_t next = 0; next < plain.size();) {
        const size_t at = next;
        const UChar32 character = Utf8::Next(plain, next);
        const bool isControl = u_charType(character) == U_CONTROL_CHAR;
        const bool isUnseen = isControl || u_hasBinaryProperty(character, UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
        Typeface* wanted = isUnseen ? face : &font.FaceFor(character);
        uint32_t wantedSpan = span;
        while (wantedSpan + 1 < text.spans.size() && text.spans[wantedSpan + 1].begin <= at) ++wantedSpan;
        if (!isControl && wanted == face && wantedSpan == span) continue;

        AddRun(*face, begin, at, span);
        face = wanted;
        span = wantedSpan;
        begin = isControl ? next : at;
        if (!isControl) continue;
        constexpr float TabEms = 1;
        const ShapedGlyph control{0, static_cast<uint32_t>(at), character == '\t' ? TabEms : 0};
        glyphs.push_back({control, face, span, false, true, character == '\n'});
    }
    AddRun(*face, begin, plain.size(), span);
}

void Paragraph::AddRun(Typeface& face, size_t begin, size_t end, uint32_t span) {
    if (begin == end) return;
    static std::vector<ShapedGlyph> shaped;
    shaped.clear();
    face.Shape(text.plain, begin, end, shaped);
    for (const ShapedGlyph& glyph : shaped)
        glyphs.push_back({glyph, &face, span, false, u_isWhitespace(CharacterAt(text.plain, glyph.byte)) != 0});
}

void Paragraph::MarkWordStarts() {
    if (glyphs.size() < 2) return;
    UErrorCode error = U_ZERO_ERROR;
    UText source = UTEXT_INITIALIZER;
    utext_openUTF8(&source, text.plain.data(), static_cast<int64_t>(text.plain.size()), &error);
    UBreakIterator* breaker = LineBreaker();
    ubrk_setUText(breaker, &source, &error);
    int32_t boundary = ubrk_next(breaker);
    for (size_t i = 1; i < glyphs.size(); ++i) {
        const auto byte = static_cast<int32_t>(glyphs[i].byte);
        while (boundary != UBRK_DONE && boundary < byte) boundary = ubrk_next(breaker);
        glyphs[i].startsWord =
            boundary == byte && glyphs[i - 1].byte != glyphs[i].byte &&
            !SplitsKoreanWord(CharacterAt(text.plain, glyphs[i - 1].byte), CharacterAt(text.plain, byte));
    }
    utext_close(&source);
}

float Paragraph::SizeOf(const Glyph& glyph, const Style& style) const {
    const float tagged = SpanOf(glyph).size;
    return tagged > 0 ? tagged * style.taggedScale : style.size;
}

float Paragraph::AdvanceOf(const Glyph& glyph, const Style& style) const {
    return glyph.advance == 0 ? 0 : (glyph.advance + style.letterSpacing) * SizeOf(glyph, style);
}

bool Paragraph::LacksGlyph() const {
    return std::ranges::any_of(glyphs, [](const Glyph& glyph) { return glyph.id == 0 && !glyph.isBlank; });
}

void Paragraph::Break(const Style& style, float width, Lines& result) const {
    result.lines.clear();
    result.size = {};
    result.splitsWord = false;
    for (size_t first = 0; first < glyphs.size();) {
        const size_t end = LineEnd(first, style, width, result.splitsWord);
        AddLine(first, end, style, result);
        first = end;
    }
    if (glyphs.empty() || glyphs.back().endsLine) AddLine(glyphs.size(), glyphs.size(), style, result);
}

size_t Paragraph::LineEnd(size_t first, const Style& style, float width, bool& splitsWord) const {
    size_t wordStart = first;
    float pen = 0;
    for (size_t i = first; i < glyphs.size(); ++i) {
        const Glyph& glyph = glyphs[i];
        if (glyph.endsLine) return i + 1;
        if (glyph.startsWord) wordStart = i;
        pen += AdvanceOf(glyph, style);
        if (pen <= width + WidthTolerance || i == first || glyph.isBlank || glyph.advance == 0) continue;
        if (wordStart > first) return wordStart;
        splitsWord = true;
        return i;
    }
    return glyphs.size();
}

void Paragraph::AddLine(size_t first, size_t end, const Style& style, Lines& result) const {
    Line line{first, end};
    float pen = 0, largest = first == end ? style.size : 0;
    for (size_t i = first; i < end; ++i) {
        pen += AdvanceOf(glyphs[i], style);
        if (!glyphs[i].isBlank) line.width = pen;
        largest = std::max(largest, SizeOf(glyphs[i], style));
    }
    const float height = largest * Font::LineHeight;
    const float top = result.lines.empty() ? 0 : result.size.y + height * (style.lineSpacing - 1);
    line.baseline = top + largest * ascent;
    line.bottom = top + height;
    result.lines.push_back(line);
    result.size = {std::max(result.size.x, line.width), line.bottom};
}
