#pragma once

#include <limits>
#include <string_view>
#include <vector>

#include "engine/canvas/text/RichText.h"
#include "engine/canvas/text/Typeface.h"

class Font;

/// A text shaped once, which can then be broken into lines at any size and width for little.
class Paragraph {
public:
    static constexpr float Endless = std::numeric_limits<float>::infinity();

    struct Glyph : ShapedGlyph {
        Typeface* face = nullptr;
        uint32_t span = 0;
        bool startsWord = false;  ///< a line may begin here
        bool isBlank = false;
        bool endsLine = false;
    };

    struct Style {
        float size = 0;
        float taggedScale = 1;  ///< best fit shrinks `<size>` stretches along with the rest
        float lineSpacing = 1;
        float letterSpacing = 0;  ///< ems
    };

    struct Line {
        size_t first = 0, end = 0;       ///< glyphs
        float width = 0;                 ///< without trailing blanks
        float baseline = 0, bottom = 0;  ///< down from the top of the text
    };

    struct Lines {
        std::vector<Line> lines;  ///< at least one
        Vector2 size;
        bool splitsWord = false;
    };

    /// Copies the text into memory that it keeps from the last one.
    void Shape(const RichText::Parsed& parsed, Font& font);
    void Break(const Style& style, float width, Lines& result) const;

    const std::string& Plain() const { return text.plain; }
    const std::vector<Glyph>& Glyphs() const { return glyphs; }
    const RichText::Span& SpanOf(const Glyph& glyph) const { return text.spans[glyph.span]; }
    float SizeOf(const Glyph& glyph, const Style& style) const;
    float AdvanceOf(const Glyph& glyph, const Style& style) const;
    bool LacksGlyph() const;

private:
    void ShapeRuns(Font& font);
    void AddRun(Typeface& face, size_t begin, size_t end, uint32_t span);
    void MarkWordStarts();
    size_t LineEnd(size_t first, const Style& style, float width, bool& splitsWord) const;
    void AddLine(size_t first, size_t end, const Style& style, Lines& result) const;

    RichText::Parsed text;
    std::vector<Glyph> glyphs;
    float ascent = 0;
};
