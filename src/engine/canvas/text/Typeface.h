#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/math/Vector.h"

/// One glyph as the shaper placed it. Lengths are in ems.
struct ShapedGlyph {
    uint32_t id = 0;    ///< 0: the face lacks it
    uint32_t byte = 0;  ///< where its characters begin in the text
    float advance = 0;
    Vector2 offset;
};

/// Coverage of one glyph, top row first. `left` and `top` lead from the pen to its top-left corner, y up.
/// A colour glyph has four bytes a pixel instead, red, green, blue and an alpha that they are not multiplied by.
struct GlyphBitmap {
    int left = 0, top = 0, width = 0, height = 0;
    bool isColour = false;
    std::vector<uint8_t> coverage;
};

/// Closed loops in ems, y up, to be filled by the non-zero winding rule.
using Contours = std::vector<std::vector<Vector2>>;

/// One font file with a slant and a weight: shapes runs of text and draws their glyphs.
/// The file is opened on first use, so a game played in English never reads the Chinese one.
class Typeface {
public:
    /// `file` lies below the system's font folder. `lean` is a shear, `extraWeight` a thickening in ems.
    Typeface(std::string_view file, float lean, float extraWeight);
    ~Typeface();

    bool Has(char32_t character);
    /// Its glyphs are pictures in their own colours, which no tint may change.
    bool IsColour();
    float CapHeight();

    /// Appends the glyphs of the bytes [begin, end) of `text`, in the order of the characters even where they run
    /// from right to left.
    void Shape(std::string_view text, size_t begin, size_t end, std::vector<ShapedGlyph>& glyphs,
               bool rightToLeft = false);

    /// `shift` moves the glyph right by a fraction of a pixel.
    /// Into a bitmap kept by the caller, whose memory it reuses. Leaves it empty where there is nothing to draw.
    void Rasterise(uint32_t glyph, float pixelsPerEm, float shift, GlyphBitmap& bitmap);
    Contours Trace(uint32_t glyph, int stepsPerCurve);

private:
    struct Library;
    Library& Opened();
    bool LoadOutline(uint32_t glyph, float unitsPerEm);
    void RasterisePicture(uint32_t glyph, float pixelsPerEm, GlyphBitmap& bitmap);

    std::string_view file;
    float lean;
    float extraWeight;
    std::unique_ptr<Library> library;
};
