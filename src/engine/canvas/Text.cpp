/*
 * Text goes through three lazy steps: markup is parsed and shaped into a paragraph, the paragraph
 * is broken into lines for the present box, and the lines become glyph quads. Setters mark steps
 * as stale, and whatever needs a result calls `Shaped` or `Flow` first, which redo the work if it
 * is out of date. The helpers that place and count lines read `flow` and `flowStyle` as they
 * stand, so `Flow` has to run before them. Carets and touches are mapped over the same lines that
 * are drawn.
 */
#include "engine/canvas/Text.h"

#include <unicode/uchar.h>

#include "engine/canvas/Font.h"
#include "engine/canvas/Layout.h"
#include "engine/canvas/text/GlyphAtlas.h"
#include "engine/core/Utf8.h"
#include "engine/scene/Reflection.h"

// A font is stored by its name and looked up again on reading. An unknown name fails the node, so
// the field is never left null.
template <>
struct Codec<Font*> : CopiedAsIs<Font*> {
    static void Read(const Node& node, Font*& font, LinkReader&) {
        font = Font::Find(node.AsText());
        if (!font) node.Fail("there is no font called " + node.AsText());
    }
    static Node Write(const Font* font, LinkWriter&) { return Node(font->Name()); }
};

REGISTER_COMPONENT(Text, Graphic);

namespace {

// Slack for rounding, so that a text in a box of exactly its own size still counts as fitting.
constexpr float FitTolerance = 0.01f;
/// Above this size a third of a pixel no longer shows, and is not worth three copies of each glyph.
constexpr float LargestPhasedPixelsPerEm = 40;

/// Capitals may take more or fewer bytes, so each span is converted by itself.
void ToCapitals(RichText::Parsed& parsed) {
    // Swapped with the plain text at the end, so both buffers keep their memory for the next call.
    static std::string capitals;
    capitals.clear();
    size_t at = 0;
    for (size_t span = 0; span < parsed.spans.size(); ++span) {
        // The next span's start still counts bytes of the old text here; it is rewritten only in
        // its own turn. After one dotless i, which takes two bytes where its capital takes one, a
        // span at byte 2 moves to byte 1.
        const size_t end = span + 1 < parsed.spans.size() ? parsed.spans[span + 1].begin : parsed.plain.size();
        parsed.spans[span].begin = capitals.size();
        while (at < end) Utf8::Append(capitals, u_toupper(Utf8::Next(parsed.plain, at)));
    }
    std::swap(parsed.plain, capitals);
}

}  // namespace

void Text::Describe(Type<Text>& type) {
    type.Field("text", &Text::text)
        .Checked("caption")
        .Field("font", &Text::font)
        .Field("size", &Text::size)
        .Field("align", &Text::align)
        .Field("horizontal", &Text::horizontal)
        .Field("vertical", &Text::vertical)
        .Field("richText", &Text::richText)
        .Field("capitals", &Text::capitals)
        .Field("bestFit", &Text::bestFit)
        .Field("minSize", &Text::minSize)
        .Field("maxSize", &Text::maxSize)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("letterSpacing", &Text::letterSpacing);
}

Text::Text() : font(&Font::Default()) { raycastTarget = false; }

void Text::SetText(std::string_view value) {
    if (text == value) return;
    text = value;
    // Has to come before the next measurement, which would otherwise find the old paragraph still
    // marked as current.
    isShaped = false;
    MarkMeshDirty();
    Forget();
}

std::string Text::PlainText() const { return richText ? RichText::Parse(text).plain : text; }

void Text::OnActivate() {
    Graphic::OnActivate();
    // A text that comes or goes changes what its layout has to make room for.
    Layout::MarkDirty(Owner());
}

void Text::OnDeactivate() {
    Graphic::OnDeactivate();
    Layout::MarkDirty(Owner());
}

// Drops the line breaks but not the shaping, so a change of size or wrapping costs no new shaping.
// The layout is told because the preferred size may differ now.
void Text::Forget() {
    flowedInto.reset();
    Layout::MarkDirty(Owner());
}

void Text::Parse(std::string_view source, RichText::Parsed& result) const {
    if (richText) {
        RichText::Parse(source, result);
    } else {
        result.plain = source;
        // One span with default values covers the whole text, so later steps need no case for text
        // without markup.
        result.spans.assign(1, {});
    }
    if (capitals) ToCapitals(result);
}

// Shaping knows nothing of the font size, which comes in with the style when lines are broken.
// That is why `SetFontSize` only reflows, while a new font or another reading of the markup shapes
// anew.
const Paragraph& Text::Shaped() {
    // One for every text, so that a clock's digits are shaped anew without allocating.
    static RichText::Parsed parsed;
    if (std::exchange(isShaped, true)) return paragraph;
    Parse(text, parsed);
    paragraph.Shape(parsed, *font);
    return paragraph;
}

Paragraph::Style Text::StyleAt(float fontSize) const {
    // With best fit the second value is the share of the largest size that is drawn, 0.75 for 18
    // out of 24.
    return {fontSize, bestFit ? fontSize / BestFitMaxSize() : 1, lineSpacing, letterSpacing};
}

float Text::WrapWidth() const {
    return horizontal == HorizontalOverflow::Wrap ? GetRect()->Width() : Paragraph::Endless;
}

Vector2 Text::PreferredSize(const Paragraph& shaped, float width) const {
    // Broken into a list apart from `flow`, so that measuring leaves the drawn lines alone. A
    // best-fit text asks for the room it needs at its largest size.
    static Paragraph::Lines lines;
    shaped.Break(StyleAt(bestFit ? BestFitMaxSize() : size), width, lines);
    return lines.size;
}

float Text::PreferredWidth() { return PreferredSize(Shaped(), Paragraph::Endless).x; }

float Text::PreferredHeight() { return PreferredSize(Shaped(), WrapWidth()).y; }

float Text::WidthOf(std::string_view other) const {
    // A paragraph of its own, so the one this text shows stays shaped.
    RichText::Parsed parsed;
    Parse(other, parsed);
    Paragraph shaped;
    shaped.Shape(parsed, *font);
    return PreferredSize(shaped, Paragraph::Endless).x;
}

LayoutSizes Text::Measure(int axis) {
    // The height depends on the width the rectangle has at this moment, so a layout must settle
    // widths before it asks for heights.
    return {.min = 0, .preferred = axis == 0 ? PreferredWidth() : PreferredHeight()};
}

void Text::Flow() {
    const Vector2 box = GetRect()->Size();
    // `Forget` empties `flowedInto`, and an empty optional equals no size, so the lines are then
    // broken again even in the same box.
    if (flowedInto == box) return;
    flowedInto = box;
    // Without best fit the call is made for its effect alone: it leaves the lines broken at the
    // font size.
    if (FitsAt(bestFit ? BestFitMaxSize() : size) || !bestFit) return;

    // Halves the gap between a size taken to fit and one known to be too large. From 12 and 24, if
    // 20 is the largest that fits, it tries 18, 21, 19 and 20. The lower limit is not tested, so a
    // text too long even for that is drawn at it and overflows.
    float fitting = std::min(minSize, BestFitMaxSize()), tooLarge = BestFitMaxSize();
    while (tooLarge - fitting > 1) {
        // While the gap is above 1 this lies strictly between the two sizes, so the loop always
        // ends.
        const float middle = std::ceil((fitting + tooLarge) / 2 - 0.5f);
        (FitsAt(middle) ? fitting : tooLarge) = middle;
    }
    // The last size tried may have been too large, and its lines would still be in `flow`.
    FitsAt(fitting);
}

/// Leaves the lines broken for that size.
bool Text::FitsAt(float fontSize) {
    // Set before the height is tested, as `IsTooHigh` takes the size from here.
    flowStyle = StyleAt(fontSize);
    Shaped().Break(flowStyle, WrapWidth(), flow);
    return !flow.splitsWord && flow.size.x <= GetRect()->Width() + FitTolerance && !IsTooHigh(flow.lines.back());
}

/// The room above and below the letters of a line may stick out.
bool Text::IsTooHigh(const Paragraph::Line& line) const {
    return line.bottom - flowStyle.size * (Font::LineHeight - 1) > GetRect()->Height() + FitTolerance;
}

// Never below 1, however low the box, and `LineOrigin` relies on that when it takes the last shown
// line.
size_t Text::ShownLineCount() const {
    size_t count = flow.lines.size();
    while (vertical == VerticalOverflow::Truncate && count > 1 && IsTooHigh(flow.lines[count - 1])) --count;
    return count;
}

float Text::DrawnSize() {
    Flow();
    return flowStyle.size;
}

int Text::LineCount() {
    Flow();
    return static_cast<int>(flow.lines.size());
}

std::vector<std::string> Text::LineTexts() {
    Flow();
    const std::string& plain = paragraph.Plain();
    const auto& glyphs = paragraph.Glyphs();
    // Lines hold glyph indices. The index past the last glyph stands for the end of the text.
    const auto byteAt = [&](size_t glyph) { return glyph < glyphs.size() ? glyphs[glyph].byte : plain.size(); };
    std::vector<std::string> lines;
    for (const Paragraph::Line& line : flow.lines) {
        std::string words = plain.substr(byteAt(line.first), byteAt(line.end) - byteAt(line.first));
        // For a line of nothing but blanks the search gives npos, and npos + 1 is 0, so the whole
        // line is erased.
        words.erase(words.find_last_not_of(" \n") + 1);
        lines.push_back(std::move(words));
    }
    return lines;
}

bool Text::Overflows() {
    Flow();
    // An empty text still has one line, whose height must not count as overflow in a low box.
    if (paragraph.Glyphs().empty()) return false;
    return ((horizontal == HorizontalOverflow::Wrap || bestFit) && flow.size.x > GetRect()->Width() + FitTolerance) ||
           ((vertical == VerticalOverflow::Truncate || bestFit) && IsTooHigh(flow.lines.back()));
}

Rect Text::LetterBox() {
    Flow();
    if (paragraph.Glyphs().empty()) return {};
    const auto shown = std::span(flow.lines).first(ShownLineCount());
    float left = std::numeric_limits<float>::max(), right = std::numeric_limits<float>::lowest();
    for (const Paragraph::Line& line : shown) {
        const float start = LineOrigin(line).x;
        left = std::min(left, start);
        right = std::max(right, start + line.width);
    }
    // Every line's origin lies its baseline below the top of the lines.
    const float top = LineOrigin(shown.front()).y + shown.front().baseline;
    // Half of the extra line height lies above the letters and half below, so this much comes off
    // both the top and the bottom.
    const float room = flowStyle.size * (Font::LineHeight - 1) / 2;
    return Rect::FromCorners({left, top - shown.back().bottom + room}, {std::max(left, right), top - room});
}

bool Text::LacksGlyph() { return Shaped().LacksGlyph(); }

bool Text::SplitsWord() {
    Flow();
    return flow.splitsWord;
}

std::vector<size_t> Text::WrappedAt(std::string& drawn) {
    Flow();
    drawn = paragraph.Plain();
    std::vector<size_t> wraps;
    const auto& glyphs = paragraph.Glyphs();
    const auto shown = std::span(flow.lines).first(ShownLineCount());
    // The first line follows no other, so it cannot have been wrapped. For the others, the glyph
    // just before tells whether a line break ended the line above. A last line without glyphs has
    // no byte to report.
    for (const Paragraph::Line& line : shown.empty() ? shown : shown.subspan(1))
        if (line.first < glyphs.size() && !glyphs[line.first - 1].endsLine) wraps.push_back(glyphs[line.first].byte);
    return wraps;
}

/// The start of the line's baseline.
Vector2 Text::LineOrigin(const Paragraph::Line& line) const {
    const Rect rect = GetRect()->LocalRect();
    // Sideways each line has its own spare room, upwards all shown lines share one. A line of 60
    // centred in a box of 100 starts 20 from the left. When the text is larger than the box the
    // room is negative, and a centred text sticks out equally on both sides.
    const Vector2 spare = rect.Size() - Vector2(line.width, flow.lines[ShownLineCount() - 1].bottom);
    const Vector2 before = Vector2::Scale(spare, SpareRoomBefore(align));
    return {rect.x + before.x, rect.Max().y - before.y - line.baseline};
}

void Text::BuildMesh(CanvasMesh& mesh) {
    Flow();
    static std::vector<uint32_t> order;
    for (const Paragraph::Line& line : std::span(flow.lines).first(ShownLineCount())) {
        Vector2 pen = LineOrigin(line);
        const auto add = [&](const Paragraph::Glyph& glyph) {
            // A blank draws nothing but still moves the pen.
            if (!glyph.isBlank) AddGlyph(glyph, pen, mesh);
            pen.x += paragraph.AdvanceOf(glyph, flowStyle);
        };
        // Without right-to-left text the stored order is also the order on screen, so no
        // reordering is needed.
        if (!paragraph.HasRightToLeft()) {
            for (size_t i = line.first; i < line.end; ++i) add(paragraph.Glyphs()[i]);
            continue;
        }
        // Fills `order` with the line's glyphs from left to right and returns how far from the
        // line's origin the first one starts.
        pen.x += paragraph.VisualOrder(line, flowStyle, order);
        for (const uint32_t i : order) add(paragraph.Glyphs()[i]);
    }
}

/// The quad covers whole pixels; the fraction of the pen's position is drawn into the glyph instead.
void Text::AddGlyph(const Paragraph::Glyph& glyph, Vector2 pen, CanvasMesh& mesh) const {
    const float glyphSize = paragraph.SizeOf(glyph, flowStyle), pixelsPerEm = glyphSize * PixelsPerUnit();
    const Vector2 exact = (pen + glyph.offset * glyphSize) * PixelsPerUnit();
    const bool isPicture = glyph.face->IsColour();
    const int phases = !isPicture && pixelsPerEm <= LargestPhasedPixelsPerEm ? GlyphAtlas::Phases : 1;
    // The position in steps of one phase. With three phases, 10.4 pixels gives step 31, which is
    // pixel 10 and phase 1; 10.9 gives step 33, which is pixel 11 and phase 0.
    const float steps = std::round(exact.x * phases);
    const Vector2 pixel(std::floor(steps / phases), std::round(exact.y));
    // The clamp catches a division that rounds to just beside a whole pixel.
    const int phase = Math::Clamp(Math::TruncateToInt(steps - pixel.x * phases), 0, phases - 1);

    const GlyphAtlas::Entry entry = Atlas().Find(*glyph.face, glyph.id, pixelsPerEm, phase);
    if (entry.pixels.width == 0) return;
    // A picture keeps its own colours and takes only the text's alpha.
    const std::optional<Color>& tagged = paragraph.SpanOf(glyph).color;
    // A tag replaces the colour but not the text's fading: a tag's alpha of 0.5 in a text at 0.5
    // draws at 0.25.
    const Color color = tagged ? tagged->WithAlpha(tagged->a * GetColor().a) : GetColor();
    mesh.AddQuad(Rect::FromCorners((pixel + entry.pixels.Min()) / PixelsPerUnit(),
                                   (pixel + entry.pixels.Max()) / PixelsPerUnit()),
                 entry.uv, isPicture ? Color::White.WithAlpha(color.a) : color);
}

// A text draws from one atlas only, so a single colour glyph moves all its glyphs to the coloured
// one. `AddGlyph` and `MainTexture` both ask here, which keeps the quads and the texture together.
// Until the text is shaped the paragraph may belong to an older text and is not asked.
GlyphAtlas& Text::Atlas() const {
    return isShaped && paragraph.HasColour() ? GlyphAtlas::Coloured() : GlyphAtlas::Shared();
}

const TexturePtr& Text::MainTexture() const { return Atlas().GetTexture(); }

Rect Text::CaretAt(size_t byte) {
    Flow();
    const auto& glyphs = paragraph.Glyphs();
    auto line = flow.lines.begin();
    // A byte at which one line ends and the next begins belongs to the next, so at a wrap the
    // caret stands at the start of the lower line.
    while (line + 1 != flow.lines.end() && (line->end < glyphs.size() ? glyphs[line->end].byte : text.size()) <= byte)
        ++line;

    Vector2 pen = LineOrigin(*line);
    if (paragraph.HasRightToLeft()) {
        pen.x += CaretInMixedLine(*line, byte);
    } else {
        for (size_t i = line->first; i < line->end && glyphs[i].byte < byte; ++i)
            pen.x += paragraph.AdvanceOf(glyphs[i], flowStyle);
    }
    return {pen.x, pen.y + line->baseline - line->bottom, 0, flowStyle.size * Font::LineHeight};
}

/// The caret stands before the character at its byte: on its left where that runs from left to right, on its
/// right where it runs the other way. At the end of a line it stands where the line's last character ends.
float Text::CaretInMixedLine(const Paragraph::Line& line, size_t byte) {
    static std::vector<uint32_t> order;
    float pen = paragraph.VisualOrder(line, flowStyle, order);
    if (line.first == line.end) return pen;
    const auto& glyphs = paragraph.Glyphs();
    size_t before = line.first;
    while (before < line.end && glyphs[before].byte < byte) ++before;
    const bool atEnd = before == line.end;
    const Paragraph::Glyph& anchor = glyphs[atEnd ? line.end - 1 : before];
    // An odd level runs from right to left. Such a character begins on its right and ends on its
    // left, and the end of the line swaps the sides once more.
    const bool onRight = (anchor.level % 2 != 0) != atEnd;
    float left = std::numeric_limits<float>::max(), right = std::numeric_limits<float>::lowest();
    for (const uint32_t i : order) {
        const float advance = paragraph.AdvanceOf(glyphs[i], flowStyle);
        // Several glyphs may come from the same byte, so the caret goes to the outer edge of them
        // all.
        if (glyphs[i].byte == anchor.byte) {
            left = std::min(left, pen);
            right = std::max(right, pen + advance);
        }
        pen += advance;
    }
    return onRight ? right : left;
}

size_t Text::ByteAt(Vector2 local) {
    Flow();
    const auto& glyphs = paragraph.Glyphs();
    auto line = flow.lines.begin();
    while (line + 1 != flow.lines.end() && local.y < LineOrigin(*line).y + line->baseline - line->bottom) ++line;

    float pen = LineOrigin(*line).x;
    if (paragraph.HasRightToLeft()) return ByteInMixedLine(*line, local.x - pen);
    for (size_t i = line->first; i < line->end; ++i) {
        const float advance = paragraph.AdvanceOf(glyphs[i], flowStyle);
        // A character 10 wide that starts at 30 takes touches left of 35. A line break is never
        // passed, so a touch beyond the end of a line stays on that line.
        if (glyphs[i].endsLine || local.x < pen + advance / 2) return glyphs[i].byte;
        pen += advance;
    }
    return line->end < glyphs.size() ? glyphs[line->end].byte : text.size();
}

/// A touch on the half of a character where it begins puts the caret before it, on the other half after it.
size_t Text::ByteInMixedLine(const Paragraph::Line& line, float x) {
    static std::vector<uint32_t> order;
    float pen = paragraph.VisualOrder(line, flowStyle, order);
    const auto& glyphs = paragraph.Glyphs();
    std::optional<uint32_t> last;
    for (const uint32_t i : order) {
        const float advance = paragraph.AdvanceOf(glyphs[i], flowStyle);
        // A glyph without width has no half to touch, and must not become the last one either.
        if (advance == 0) continue;
        const bool rightToLeft = glyphs[i].level % 2 != 0;
        if (x < pen + advance / 2) return rightToLeft ? ByteAfter(line, i) : glyphs[i].byte;
        if (x < pen + advance) return rightToLeft ? glyphs[i].byte : ByteAfter(line, i);
        pen += advance;
        last = i;
    }
    if (!last) return line.first < glyphs.size() ? glyphs[line.first].byte : text.size();
    // The touch lies right of everything: that is where a right-to-left character begins and where
    // any other ends.
    return glyphs[*last].level % 2 != 0 ? glyphs[*last].byte : ByteAfter(line, *last);
}

size_t Text::ByteAfter(const Paragraph::Line& line, size_t glyph) const {
    const auto& glyphs = paragraph.Glyphs();
    // Passes over glyphs that share the byte: with two glyphs at byte 4 and the next at 7, the
    // byte after either is 7.
    for (size_t i = glyph + 1; i < line.end; ++i)
        if (glyphs[i].byte > glyphs[glyph].byte) return glyphs[i].byte;
    return line.end < glyphs.size() ? glyphs[line.end].byte : text.size();
}
