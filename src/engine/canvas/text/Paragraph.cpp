/*
 * Shapes a parsed text once into glyphs measured in ems, then breaks them into lines for a given
 * size and width and puts each line into visual order. Shaping finds the bidi levels first,
 * because runs are cut where the level changes, and marks the places where a line may begin last,
 * because that needs the finished glyphs. Glyphs stay in the order of the characters; only
 * VisualOrder turns them for drawing. Breaking and ordering read the kept glyphs and levels, so
 * they can be repeated without shaping again. The static scratch buffers and the shared UBiDi
 * expect one thread at a time.
 */
#include "engine/canvas/text/Paragraph.h"

#include <numeric>

#include <unicode/ubidi.h>
#include <unicode/uchar.h>

#include "engine/canvas/Font.h"
#include "engine/canvas/text/LineBreaks.h"
#include "engine/core/Utf8.h"

namespace {

/// A rectangle sized to its text's preferred width must not wrap it for a rounding error.
constexpr float WidthTolerance = 0.01f;

// The offset is taken by value, so the step that Next makes past the character is lost here on
// purpose.
UChar32 CharacterAt(std::string_view text, size_t at) { return Utf8::Next(text, at); }

// The embedding, override and isolate controls count too, since they can turn Latin letters round
// without any Hebrew or Arabic near them.
bool RunsRightToLeft(UChar32 character) {
    switch (u_charDirection(character)) {
        case U_RIGHT_TO_LEFT:
        case U_RIGHT_TO_LEFT_ARABIC:
        case U_RIGHT_TO_LEFT_EMBEDDING:
        case U_RIGHT_TO_LEFT_OVERRIDE:
        case U_RIGHT_TO_LEFT_ISOLATE: return true;
        default: return false;
    }
}

/// Whether the text needs its levels found: most never do, and are read a byte at a time.
bool NeedsLevels(std::string_view text) {
    constexpr auto FirstLead = static_cast<unsigned char>(0xd6);  // of U+0590, where Hebrew begins
    for (size_t at = 0; at < text.size();) {
        // A smaller byte is ASCII, a continuation byte or the lead of a character below U+0580, so
        // stepping one byte at a time never misreads a character. An é, c3 a9, is passed in two
        // such steps.
        if (static_cast<unsigned char>(text[at]) < FirstLead) {
            ++at;
        } else if (RunsRightToLeft(static_cast<UChar32>(Utf8::Next(text, at)))) {
            return true;
        }
    }
    return false;
}

bool IsMark(int8_t type) {
    return type == U_NON_SPACING_MARK || type == U_ENCLOSING_MARK || type == U_COMBINING_SPACING_MARK;
}

/// The selector that asks for the character before it to be drawn as an emoji.
bool IsEmojiSelectorAt(std::string_view text, size_t at) { return text.substr(at).starts_with("\uFE0F"); }

// Opened on first use and then reused. The levels that ICU returns belong to this object and last
// only until its next text is set.
UBiDi* Bidi() {
    static const std::unique_ptr<UBiDi, void (*)(UBiDi*)> bidi(ubidi_open(), ubidi_close);
    return bidi.get();
}

}  // namespace

// The colour flag is cleared here because AddRun only ever sets it.
void Paragraph::Shape(const RichText::Parsed& parsed, Font& font) {
    text = parsed;
    ascent = font.Ascent();
    glyphs.clear();
    hasColour = false;
    FindLevels();
    ShapeRuns(font);
    MarkWordStarts();
}

/// Each paragraph takes its direction from its first letter that has one.
void Paragraph::FindLevels() {
    // Empty levels mean that the whole text runs from left to right: LevelAt then gives 0 and
    // VisualOrder has nothing to turn.
    levels.clear();
    paragraphLevels.clear();
    const std::string_view plain = text.plain;
    if (!NeedsLevels(plain)) return;
    static std::u16string units;
    units = Utf8::ToUtf16(plain);
    UErrorCode error = U_ZERO_ERROR;
    UBiDi* bidi = Bidi();
    // ICU keeps a pointer to the units, not a copy, so they must stay unchanged while its answers
    // are read below.
    ubidi_setPara(bidi, units.data(), static_cast<int32_t>(units.size()), UBIDI_DEFAULT_LTR, nullptr, &error);
    const UBiDiLevel* unitLevels = U_SUCCESS(error) ? ubidi_getLevels(bidi, &error) : nullptr;
    if (U_FAILURE(error) || !unitLevels) return;  // then it is drawn from left to right

    levels.resize(plain.size());
    // ICU counts in UTF-16 units and the glyphs in bytes. For "a", a Hebrew alef and "b", the unit
    // levels 0 1 0 become the byte levels 0 1 1 0, as the alef takes two bytes.
    std::vector<size_t> byteOfUnit(units.size() + 1, plain.size());
    for (size_t at = 0, unit = 0; at < plain.size();) {
        const size_t first = at;
        const char32_t character = Utf8::Next(plain, at);
        std::fill(levels.begin() + first, levels.begin() + at, unitLevels[unit]);
        byteOfUnit[unit] = first;
        // A character beyond U+FFFF is a surrogate pair; counting it as one unit would shift the
        // levels of everything after it.
        unit += character > 0xffff ? 2 : 1;
    }
    for (int32_t i = 0, count = ubidi_countParagraphs(bidi); i < count; ++i) {
        int32_t start = 0, limit = 0;
        UBiDiLevel level = 0;
        ubidi_getParagraphByIndex(bidi, i, &start, &limit, &level, &error);
        paragraphLevels.emplace_back(byteOfUnit[start], level);
    }
}

// Takes the last paragraph that begins at or before the byte, which relies on the list being in
// ascending order. Without levels the list is empty and the answer is 0.
uint8_t Paragraph::ParagraphLevelAt(size_t byte) const {
    uint8_t level = 0;
    for (const auto& [first, itsLevel] : paragraphLevels)
        if (first <= byte) level = itsLevel;
    return level;
}

/// A run is a stretch in one typeface, one style and one direction. A mark stays with the letter it sits on.
void Paragraph::ShapeRuns(Font& font) {
    const std::string_view plain = text.plain;
    Typeface* face = &font.FaceFor(' ');
    size_t begin = 0;
    uint32_t span = 0;
    uint8_t level = LevelAt(0);
    for (size_t next = 0; next < plain.size();) {
        const size_t at = next;
        const UChar32 character = Utf8::Next(plain, next);
        const int8_t type = u_charType(character);
        const bool isControl = type == U_CONTROL_CHAR;
        // Joiners, variation selectors and the like stay in the current typeface, since a change
        // of face would cut the sequence they hold together.
        const bool isUnseen = isControl || u_hasBinaryProperty(character, UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
        // Next has already moved past the character, so the selector is looked for right behind
        // it.
        Typeface* wanted = isUnseen || (IsMark(type) && face->Has(character))
                               ? face
                               : &font.FaceFor(character, IsEmojiSelectorAt(plain, next));
        uint32_t wantedSpan = span;
        while (wantedSpan + 1 < text.spans.size() && text.spans[wantedSpan + 1].begin <= at) ++wantedSpan;
        const uint8_t wantedLevel = LevelAt(at);
        // Nothing changed, so the run goes on. A control character always ends it, even in the
        // same face, span and level.
        if (!isControl && wanted == face && wantedSpan == span && wantedLevel == level) continue;

        AddRun(*face, begin, at, span, level);
        face = wanted;
        span = wantedSpan;
        level = wantedLevel;
        // A control character is left out of both runs and never reaches the shaper. In "ab\ncd"
        // the runs are bytes 0 to 2 and 3 to 5, with a glyph made by hand for byte 2.
        begin = isControl ? next : at;
        if (!isControl) continue;
        constexpr float TabEms = 1;
        const ShapedGlyph control{0, static_cast<uint32_t>(at), character == '\t' ? TabEms : 0};
        // Its glyph number is 0, as for a missing character, but being blank keeps LacksGlyph from
        // counting it.
        glyphs.push_back({control, face, span, false, true, character == '\n', level});
    }
    // The last run has no change after it to close it. After a final control character it is empty
    // and AddRun drops it.
    AddRun(*face, begin, plain.size(), span, level);
}

void Paragraph::AddRun(Typeface& face, size_t begin, size_t end, uint32_t span, uint8_t level) {
    if (begin == end) return;
    static std::vector<ShapedGlyph> shaped;
    shaped.clear();
    // The whole text goes along with the range, so the byte of each glyph counts from the start of
    // the text, not of the run.
    face.Shape(text.plain, begin, end, shaped, level % 2 != 0);
    if (face.IsColour()) hasColour = true;
    for (const ShapedGlyph& glyph : shaped)
        glyphs.push_back(
            {glyph, &face, span, false, u_isWhitespace(CharacterAt(text.plain, glyph.byte)) != 0, false, level});
}

void Paragraph::MarkWordStarts() {
    static std::vector<LineBreaks::Kind> kinds;
    LineBreaks::Find(text.plain, kinds);
    for (size_t i = 1; i < glyphs.size(); ++i) {
        // Glyphs of one byte belong to one cluster, and only the first may start a line, or a
        // letter could be parted from its accent.
        if (glyphs[i - 1].byte == glyphs[i].byte) continue;
        const LineBreaks::Kind kind = kinds[glyphs[i].byte];
        glyphs[i].startsWord = kind == LineBreaks::Kind::Phrase;
        glyphs[i].startsPart = kind == LineBreaks::Kind::Word;
    }
}

// A tagged size replaces the style's own: 40 with a tagged scale of 0.5 gives 20, whatever the
// style's size.
float Paragraph::SizeOf(const Glyph& glyph, const Style& style) const {
    const float tagged = SpanOf(glyph).size;
    return tagged > 0 ? tagged * style.taggedScale : style.size;
}

float Paragraph::AdvanceOf(const Glyph& glyph, const Style& style) const {
    // Marks and line ends have no advance and get no letter spacing either. An advance of 0.5 with
    // a spacing of 0.1 at size 20 gives 12.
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
        // LineEnd returns more than it was given, even where the first glyph alone is too wide, so
        // the loop ends.
        const size_t end = LineEnd(first, style, width, result.splitsWord);
        AddLine(first, end, style, result);
        first = end;
    }
    // An empty text still has one line, and "a\n" has two, the second empty.
    if (glyphs.empty() || glyphs.back().endsLine) AddLine(glyphs.size(), glyphs.size(), style, result);
}

/// A phrase that does not fit after what the line holds starts the next line; one that fills a line alone breaks
/// between its words, and only one that has no such place is split.
size_t Paragraph::LineEnd(size_t first, const Style& style, float width, bool& splitsWord) const {
    size_t wordStart = first, partStart = first;
    float pen = 0;
    for (size_t i = first; i < glyphs.size(); ++i) {
        const Glyph& glyph = glyphs[i];
        if (glyph.endsLine) return i + 1;
        // A new phrase also resets the part, so that a break inside an earlier phrase is
        // forgotten.
        if (glyph.startsWord) wordStart = partStart = i;
        if (glyph.startsPart) partStart = i;
        pen += AdvanceOf(glyph, style);
        // The first glyph always stays, blanks may hang over the edge, and a mark is not parted
        // from its letter. With glyphs 4 wide and a width of 10, the space in "ab cd" reaches 12
        // and stays; "c" overruns and the line ends before it.
        if (pen <= width + WidthTolerance || i == first || glyph.isBlank || glyph.advance == 0) continue;
        if (wordStart > first) return wordStart;
        if (partStart > first) return partStart;
        // Only ever set here, so one split line marks the whole result until Break clears it.
        splitsWord = true;
        return i;
    }
    return glyphs.size();
}

void Paragraph::AddLine(size_t first, size_t end, const Style& style, Lines& result) const {
    Line line{first, end};
    // An empty line has no glyph to measure and takes the height of the style's size.
    float pen = 0, largest = first == end ? style.size : 0;
    for (size_t i = first; i < end; ++i) {
        pen += AdvanceOf(glyphs[i], style);
        if (!glyphs[i].isBlank) line.width = pen;
        largest = std::max(largest, SizeOf(glyphs[i], style));
    }
    const float height = largest * Font::LineHeight;
    // Extra spacing goes above each line but the first. With a height of 24, a spacing of 1.5 and
    // the last bottom at 24, the top is 36 and the new bottom 60.
    const float top = result.lines.empty() ? 0 : result.size.y + height * (style.lineSpacing - 1);
    line.baseline = top + largest * ascent;
    line.bottom = top + height;
    result.lines.push_back(line);
    result.size = {std::max(result.size.x, line.width), line.bottom};
}

/// Blanks that end a line stand at its paragraph's end, and then every stretch at a level or above, from the highest
/// level down to the lowest odd one, is turned round.
float Paragraph::VisualOrder(const Line& line, const Style& style, std::vector<uint32_t>& order) const {
    const size_t count = line.end - line.first;
    order.resize(count);
    std::iota(order.begin(), order.end(), static_cast<uint32_t>(line.first));
    if (levels.empty() || count == 0) return 0;

    static std::vector<UBiDiLevel> lineLevels;
    static std::vector<int32_t> logicalAt;
    lineLevels.resize(count);
    logicalAt.resize(count);
    for (size_t i = 0; i < count; ++i) lineLevels[i] = glyphs[line.first + i].level;
    const uint8_t base = ParagraphLevelAt(glyphs[line.first].byte);
    float trailing = 0;
    // Trailing blanks take the paragraph's level so that they move to its end side, whatever run
    // they came from.
    for (size_t i = count; i-- > 0 && glyphs[line.first + i].isBlank;) {
        lineLevels[i] = base;
        trailing += AdvanceOf(glyphs[line.first + i], style);
    }
    ubidi_reorderVisual(lineLevels.data(), static_cast<int32_t>(count), logicalAt.data());
    for (size_t i = 0; i < count; ++i) order[i] = static_cast<uint32_t>(line.first + logicalAt[i]);
    // In a right-to-left paragraph those blanks come first from the left. With a trailing space 5
    // wide the pen starts at -5, so the visible text begins at 0 and matches the line's width.
    return base % 2 != 0 ? -trailing : 0;
}
