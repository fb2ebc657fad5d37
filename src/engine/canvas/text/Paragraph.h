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
        uint8_t level = 0;        ///< of embedding: glyphs of an odd level run from right to left
        bool startsPart = false;  ///< a line that this glyph's phrase fills may begin here, between two of its words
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
    /// Some of it runs from right to left, so that a line's glyphs are drawn in another order than they are kept.
    bool HasRightToLeft() const { return !levels.empty(); }
    /// Some of its glyphs are pictures in their own colours.
    bool HasColour() const { return hasColour; }
    /// The glyphs of a line from left to right, with the blanks that end it at its paragraph's end. Returns where
    /// the first of them stands from the line's start: before it, where those blanks end a right-to-left line.
    float VisualOrder(const Line& line, const Style& style, std::vector<uint32_t>& order) const;

private:
    void FindLevels();
    uint8_t LevelAt(size_t byte) const { return levels.empty() ? 0 : levels[byte]; }
    uint8_t ParagraphLevelAt(size_t byte) const;
    void ShapeRuns(Font& font);
    void AddRun(Typeface& face, size_t begin, size_t end, uint32_t span, uint8_t level);
    void MarkWordStarts();
    size_t LineEnd(size_t first, const Style& style, float width, bool& splitsWord) const;
    void AddLine(size_t first, size_t end, const Style& style, Lines& result) const;

    RichText::Parsed text;
    std::vector<Glyph> glyphs;
    std::vector<uint8_t> levels;  ///< of each byte, where some of the text runs from right to left
    std::vector<std::pair<size_t, uint8_t>> paragraphLevels;  ///< the first byte and the level of each paragraph
    bool hasColour = false;
    float ascent = 0;
};
