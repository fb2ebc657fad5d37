#pragma once

#include "engine/canvas/Graphic.h"
#include "engine/canvas/LayoutSource.h"
#include "engine/canvas/text/Paragraph.h"

class GlyphAtlas;

NAMED_ENUM(HorizontalOverflow, uint8_t, Wrap, Overflow);
/// `Truncate` drops the lines that do not fit, but never the first.
NAMED_ENUM(VerticalOverflow, uint8_t, Truncate, Overflow);

/// Lines of text in a rectangle, with `<color>` and `<size>` markup. Every measure is current straight after a write.
class Text : public Graphic, public LayoutSource {
public:
    static void Describe(Type<Text>& type);
    Text();

    const std::string& GetText() const { return text; }
    void SetText(std::string_view value);
    /// As a player reads it: without markup, in the case it was given.
    std::string PlainText() const;

    const Font& GetFont() const { return *font; }
    void SetFont(Font& value) { Reshape(font, &value); }
    void SetRichText(bool value) { Reshape(richText, value); }
    float FontSize() const { return size; }
    void SetFontSize(float value) { Reflow(size, value); }
    void SetAlignment(Alignment value) { Change(align, value); }
    HorizontalOverflow GetHorizontalOverflow() const { return horizontal; }
    void SetHorizontalOverflow(HorizontalOverflow value) { Reflow(horizontal, value); }
    VerticalOverflow GetVerticalOverflow() const { return vertical; }
    void SetVerticalOverflow(VerticalOverflow value) { Reflow(vertical, value); }

    /// Best fit draws at the largest size between the two limits at which everything fits and no word is split.
    bool IsBestFit() const { return bestFit; }
    void SetBestFit(bool value) { Reflow(bestFit, value); }
    /// The font size, unless one was set.
    float BestFitMaxSize() const { return maxSize > 0 ? maxSize : size; }
    void SetBestFitMaxSize(float value) { Reflow(maxSize, value); }

    /// Of the longest line when nothing wraps.
    float PreferredWidth();
    /// When wrapped to the present width.
    float PreferredHeight();
    /// The preferred width of another text in this one's style.
    float WidthOf(std::string_view other) const;
    /// The size that best fit chose, or the font size, and the lines it broke into. There for tests.
    float DrawnSize();
    int LineCount();
    /// What each of those lines reads, without markup and the blanks that end it. There for tests.
    std::vector<std::string> LineTexts();

    /// Part of it is cut off or sticks out, on an axis that is not set to `Overflow`, or on any axis of a best-fit
    /// text, which shrinks to its box and no further than its smallest size.
    bool Overflows();
    /// Where the letters of the lines it shows lie, in its own space, without the room above and below them. Empty for
    /// a text with nothing to show.
    Rect LetterBox();
    bool LacksGlyph();
    /// A word too long for the width is broken inside, at the size drawn.
    bool SplitsWord();
    /// The bytes of `drawn`, the text as drawn (without markup, in capitals where asked), at which a shown line was
    /// wrapped rather than ended by a line break.
    std::vector<size_t> WrappedAt(std::string& drawn);

    /// A box without width, as high as its line, before that byte of a text without markup.
    Rect CaretAt(size_t byte);
    /// The caret position nearest to a point of the object's own space.
    size_t ByteAt(Vector2 local);

    LayoutSizes Measure(int axis) override;
    bool SnapsToPixels() const override { return true; }
    /// The colour atlas, while it shows a colour glyph.
    const TexturePtr& MainTexture() const override;

protected:
    void BuildMesh(CanvasMesh& mesh) override;
    void OnActivate() override;
    void OnDeactivate() override;

private:
    template <class Value>
    void Reflow(Value& field, const Value& value) {
        if (Change(field, value)) Forget();
    }

    template <class Value>
    void Reshape(Value& field, const Value& value) {
        if (field != value) isShaped = false;
        Reflow(field, value);
    }

    void Forget();
    void Parse(std::string_view source, RichText::Parsed& result) const;
    const Paragraph& Shaped();
    Paragraph::Style StyleAt(float fontSize) const;
    float WrapWidth() const;
    Vector2 PreferredSize(const Paragraph& shaped, float width) const;
    void Flow();
    bool FitsAt(float fontSize);
    bool IsTooHigh(const Paragraph::Line& line) const;
    size_t ShownLineCount() const;
    Vector2 LineOrigin(const Paragraph::Line& line) const;
    void AddGlyph(const Paragraph::Glyph& glyph, Vector2 pen, CanvasMesh& mesh) const;
    GlyphAtlas& Atlas() const;
    float CaretInMixedLine(const Paragraph::Line& line, size_t byte);
    size_t ByteInMixedLine(const Paragraph::Line& line, float x);
    size_t ByteAfter(const Paragraph::Line& line, size_t glyph) const;

    std::string text;
    Font* font;
    float size = 24;
    Alignment align = Alignment::MiddleLeft;
    HorizontalOverflow horizontal = HorizontalOverflow::Wrap;
    VerticalOverflow vertical = VerticalOverflow::Truncate;
    bool richText = true;
    bool capitals = false;
    bool bestFit = false;
    float minSize = 12;
    float maxSize = 0;
    float lineSpacing = 1;
    float letterSpacing = 0;

    Paragraph paragraph;
    bool isShaped = false;
    Paragraph::Lines flow;
    Paragraph::Style flowStyle;
    std::optional<Vector2> flowedInto;
};
