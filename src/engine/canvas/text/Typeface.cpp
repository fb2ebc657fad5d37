/*
 * Turns stretches of text into placed glyphs with HarfBuzz, and glyphs into bitmaps or polygons
 * with FreeType. Both read the same font file, so a glyph number from shaping can be passed
 * straight to drawing. The file is opened on first need through Opened(), which must run before
 * anything touches `library` directly. Outlines pass through LoadOutline, which scales, leans and
 * thickens them for both Rasterise and Trace, while colour fonts have their pictures resampled
 * instead. The glyph slot and the shaping buffer are shared, so each load or shaping overwrites
 * the result of the last.
 */
#include "engine/canvas/text/Typeface.h"

#include <fmt/core.h>
#include <ft2build.h>
#include <hb.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

namespace {

constexpr std::string_view FontFolder = "/usr/share/fonts";
constexpr float Subpixels = 64;      // FreeType draws in 26.6 fixed point
constexpr float FixedOne = 65536;    // and transforms in 16.16
constexpr float TraceUnits = 16384;  // per em, fine enough for letters that fill the screen

// The release function is part of the type, so a unique_ptr with this deleter stores nothing but
// its pointer.
template <auto Release>
struct Releasing {
    void operator()(auto* handle) const { Release(handle); }
};

/// Collects an outline as polygons.
struct Flattener {
    // Trace loads outlines at TraceUnits to the em, so the polygons come out in ems.
    static Vector2 Point(const FT_Vector* at) { return Vector2(at->x, at->y) / TraceUnits; }
    static Flattener& Of(void* self) { return *static_cast<Flattener*>(self); }

    // FreeType calls this at the start of each contour, before any line or curve of it, which is
    // why the others can rely on back(). A result other than 0 would stop the walk.
    static int Move(const FT_Vector* to, void* self) {
        Of(self).contours.push_back({Point(to)});
        return 0;
    }

    static int Line(const FT_Vector* to, void* self) {
        Of(self).contours.back().push_back(Point(to));
        return 0;
    }

    // A quadratic curve is raised to the cubic of the same shape, whose control points lie two
    // thirds of the way to the single one. From 0 to 6 with a control at 3, they are 2 and 4.
    static int Quadratic(const FT_Vector* control, const FT_Vector* to, void* self) {
        const Vector2 from = Of(self).contours.back().back();
        const Vector2 pull = Point(control) * 2.f;
        Of(self).AddCurve((from + pull) / 3.f, (Point(to) + pull) / 3.f, Point(to));
        return 0;
    }

    static int Cubic(const FT_Vector* first, const FT_Vector* second, const FT_Vector* to, void* self) {
        Of(self).AddCurve(Point(first), Point(second), Point(to));
        return 0;
    }

    void AddCurve(Vector2 first, Vector2 second, Vector2 to) {
        // A copy, not a reference, because push_back below may move the points.
        const Vector2 from = contours.back().back();
        // Step 0 is left out, as the start is already the contour's last point. At the last step t
        // is 1 and the point is exactly the curve's end. The count must be at least 1.
        for (int step = 1; step <= stepsPerCurve; ++step) {
            const float t = static_cast<float>(step) / stepsPerCurve, u = 1 - t;
            contours.back().push_back(from * (u * u * u) + first * (3 * u * u * t) + second * (3 * u * t * t) +
                                      to * (t * t * t));
        }
    }

    int stepsPerCurve;
    Contours contours;
};

/// The smallest size of a font of pictures that is at least that large, or else its largest.
int StrikeFor(const FT_FaceRec_& face, float pixelsPerEm) {
    const auto size = [&face](int strike) { return face.available_sizes[strike].y_ppem / Subpixels; };
    const auto isBetter = [pixelsPerEm](float size, float best) {
        const bool fits = size >= pixelsPerEm, bestFits = best >= pixelsPerEm;
        // A size that is large enough beats one that is not; then the smaller of two large ones
        // wins, or the larger of two small ones. Of 32, 64 and 128, a wish for 50 gets 64 and one
        // for 200 gets 128.
        if (fits != bestFits) return fits;
        return fits ? size < best : size > best;
    };
    // Starts from the first size, so the face must have at least one; RasterisePicture checks
    // that.
    int best = 0;
    for (int strike = 1; strike < face.num_fixed_sizes; ++strike)
        if (isBetter(size(strike), size(best))) best = strike;
    return best;
}

/// Each pixel of the result takes the average of the part of the picture that it covers, so that a picture shrunk
/// several times neither glitters nor loses its thin lines. FreeType gives colours multiplied by their alpha, which
/// is what averages rightly; the atlas keeps them apart.
void Resample(const FT_Bitmap& picture, float scale, GlyphBitmap& bitmap) {
    constexpr int Channels = 4;
    bitmap.isColour = true;
    // Rounded up so that a partly covered last column is kept, and never below one pixel however
    // small the scale.
    bitmap.width = std::max(1, static_cast<int>(std::ceil(picture.width * scale)));
    bitmap.height = std::max(1, static_cast<int>(std::ceil(picture.rows * scale)));
    static std::vector<float> sums;
    sums.assign(static_cast<size_t>(bitmap.width) * bitmap.height * Channels, 0.f);
    // Where a pixel of the picture lands in the result, along one axis: whole pixels and the share of each.
    const auto overlap = [scale](int from, int at) {
        // At a scale of 0.4 pixel 2 covers 0.8 to 1.2 and gives 0.2 to each of pixels 0 and 1. The
        // shares that fill a whole pixel add up to 1, so the sums need no division afterwards.
        const float low = from * scale, high = (from + 1) * scale;
        return std::max(0.f, std::min(high, at + 1.f) - std::max(low, static_cast<float>(at)));
    };
    for (unsigned row = 0; row < picture.rows; ++row) {
        // The pitch is signed, and multiplying it by an unsigned row would lose its sign, hence
        // the cast.
        const uint8_t* bgra = picture.buffer + static_cast<ptrdiff_t>(row) * picture.pitch;
        // The lower edge can fall exactly on the end of the result: the last of 10 rows at a scale
        // of 0.5 reaches 5, while the last row is 4.
        const int firstY = static_cast<int>(row * scale),
                  lastY = std::min(bitmap.height - 1, static_cast<int>((row + 1) * scale));
        for (unsigned column = 0; column < picture.width; ++column, bgra += Channels) {
            // With colours multiplied by alpha, a clear pixel adds nothing to any channel.
            if (bgra[3] == 0) continue;
            const int firstX = static_cast<int>(column * scale);
            const int lastX = std::min(bitmap.width - 1, static_cast<int>((column + 1) * scale));
            for (int y = firstY; y <= lastY; ++y)
                for (int x = firstX; x <= lastX; ++x) {
                    const float share = overlap(static_cast<int>(column), x) * overlap(static_cast<int>(row), y);
                    float* sum = &sums[(static_cast<size_t>(y) * bitmap.width + x) * Channels];
                    for (int channel = 0; channel < Channels; ++channel) sum[channel] += bgra[channel] * share;
                }
        }
    }
    bitmap.coverage.resize(sums.size());
    for (size_t pixel = 0; pixel < sums.size(); pixel += Channels) {
        // Rounding in the shares can carry a sum slightly past 255.
        const float alpha = std::min(255.f, sums[pixel + 3]);
        // A fully clear pixel stays zero instead of dividing by zero. Otherwise a stored 64 at an
        // alpha of 128 comes back as 128.
        const float unmultiply = alpha > 0 ? 255 / alpha : 0;
        const auto channel = [&](int bgra) {
            return static_cast<uint8_t>(std::lround(std::clamp(sums[pixel + bgra] * unmultiply, 0.f, 255.f)));
        };
        // The sums are in the order blue, green, red, alpha; the result is red, green, blue,
        // alpha.
        bitmap.coverage[pixel] = channel(2);
        bitmap.coverage[pixel + 1] = channel(1);
        bitmap.coverage[pixel + 2] = channel(0);
        bitmap.coverage[pixel + 3] = static_cast<uint8_t>(std::lround(alpha));
    }
}

}  // namespace

struct Typeface::Library {
    explicit Library(const std::string& path) {
        FT_Library openedLibrary = nullptr;
        FT_Face openedFace = nullptr;
        FT_Init_FreeType(&openedLibrary);
        // Handed over at once, so that the exception below still releases the library.
        freeType.reset(openedLibrary);
        if (FT_New_Face(openedLibrary, path.c_str(), 0, &openedFace) != 0)
            throw std::runtime_error(fmt::format("Cannot open the font {}", path));
        face.reset(openedFace);

        // HarfBuzz counts references: the font holds the face and the face holds the bytes, so
        // these two handles may go at the end of the constructor.
        const std::unique_ptr<hb_blob_t, Releasing<hb_blob_destroy>> bytes(hb_blob_create_from_file(path.c_str()));
        const std::unique_ptr<hb_face_t, Releasing<hb_face_destroy>> tables(hb_face_create(bytes.get(), 0));
        shaper.reset(hb_font_create(tables.get()));
        // FreeType gives a font of pictures no units; its advances still come in those of its tables.
        unitsPerEm = static_cast<float>(hb_face_get_upem(tables.get()));
        buffer.reset(hb_buffer_create());
        isColour = FT_HAS_COLOR(face.get());
    }

    // Members are destroyed in reverse order, so the face goes before its library.
    // FT_Done_FreeType also frees the faces still open, and the other order would release this one
    // twice.
    std::unique_ptr<FT_LibraryRec_, Releasing<FT_Done_FreeType>> freeType;
    std::unique_ptr<FT_FaceRec_, Releasing<FT_Done_Face>> face;
    std::unique_ptr<hb_font_t, Releasing<hb_font_destroy>> shaper;
    std::unique_ptr<hb_buffer_t, Releasing<hb_buffer_destroy>> buffer;
    float unitsPerEm = 1;
    bool isColour = false;
};

// Opens nothing, so a font that cannot be opened is only noticed on first use, as an exception
// from Opened().
Typeface::Typeface(std::string_view file, float lean, float extraWeight)
    : file(file), lean(lean), extraWeight(extraWeight) {}

// Defined here because the unique_ptr needs the complete Library to delete it.
Typeface::~Typeface() = default;

Typeface::Library& Typeface::Opened() {
    // If opening throws, the pointer stays empty and the next call tries again.
    if (!library) library = std::make_unique<Library>(fmt::format("{}/{}", FontFolder, file));
    return *library;
}

// Asks the font's character map alone, without shaping.
bool Typeface::Has(char32_t character) {
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(Opened().shaper.get(), character, &glyph);
}

bool Typeface::IsColour() { return Opened().isColour; }

float Typeface::CapHeight() {
    hb_codepoint_t glyph = 0;
    hb_glyph_extents_t extents{};
    hb_font_get_nominal_glyph(Opened().shaper.get(), 'H', &glyph);
    hb_font_get_glyph_extents(library->shaper.get(), glyph, &extents);
    // No scale is set on the shaper's font, so extents come in the font's own units. A top of 1434
    // in an em of 2048 gives about 0.7.
    return extents.y_bearing / library->unitsPerEm;
}

void Typeface::Shape(std::string_view text, size_t begin, size_t end, std::vector<ShapedGlyph>& glyphs,
                     bool rightToLeft) {
    // Digits of one width keep a running clock from trembling.
    constexpr hb_feature_t EvenDigits{HB_TAG('t', 'n', 'u', 'm'), 1, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END};
    hb_buffer_t* buffer = Opened().buffer.get();
    // This also forgets the direction and script of the last run, so both are set anew below.
    hb_buffer_clear_contents(buffer);
    // The text around the range serves as context, so an Arabic letter at the edge of a run can
    // still take its joined form. Clusters are byte offsets into the whole text.
    hb_buffer_add_utf8(buffer, text.data(), static_cast<int>(text.size()), begin, static_cast<int>(end - begin));
    hb_buffer_set_direction(buffer, rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    // Fills in only what is unset: the script and language are guessed, the direction above is
    // kept.
    hb_buffer_guess_segment_properties(buffer);
    // Only a leaning typeface asks for the even digits; for the others the feature count is 0.
    hb_shape(library->shaper.get(), buffer, &EvenDigits, lean != 0 ? 1 : 0);

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* places = hb_buffer_get_glyph_positions(buffer, &count);
    const float em = library->unitsPerEm;
    // The shaper lays a right-to-left run out from the left; read backwards, it is in the order of its characters.
    for (unsigned n = 0; n < count; ++n) {
        // Three Hebrew letters at bytes 0, 2 and 4 come out as 4, 2, 0 and are stored as 0, 2, 4.
        const unsigned i = rightToLeft ? count - 1 - n : n;
        // After shaping, `codepoint` holds a glyph number, no longer a character. Glyphs are
        // appended, so clearing the list is up to the caller.
        glyphs.push_back({infos[i].codepoint, infos[i].cluster, places[i].x_advance / em,
                          Vector2(places[i].x_offset, places[i].y_offset) / em});
    }
}

bool Typeface::LoadOutline(uint32_t glyph, float unitsPerEm) {
    FT_Face face = Opened().face.get();
    // False also for a glyph with no points, such as a space. On success the changed outline stays
    // in the face's slot until the next load.
    if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE) != 0 || face->glyph->outline.n_points == 0) return false;

    FT_Outline* outline = &face->glyph->outline;
    // For 32 pixels of 64 units each, 2048, and a font of 1000 units to the em, the scale is
    // 2.048, or 134218 in 16.16.
    const float scale = unitsPerEm / library->unitsPerEm * FixedOne;
    const FT_Matrix scaleAndLean{std::lround(scale), std::lround(scale * lean), 0, std::lround(scale)};
    FT_Outline_Transform(outline, &scaleAndLean);
    // Leaning about the middle of a capital, not its foot, keeps a centred word centred.
    constexpr float LeanPivotEms = 0.33f;
    // With a lean of 0.2 the foot moves left by 0.066 em, a point 0.33 em up stays put and one at
    // 0.7 em moves right by 0.074.
    FT_Outline_Translate(outline, std::lround(-lean * LeanPivotEms * unitsPerEm), 0);
    if (extraWeight > 0) FT_Outline_Embolden(outline, std::lround(extraWeight * unitsPerEm));
    return true;
}

void Typeface::Rasterise(uint32_t glyph, float pixelsPerEm, float shift, GlyphBitmap& bitmap) {
    // Emptied first, so that each early return below leaves an empty bitmap and not the previous
    // glyph.
    bitmap.left = bitmap.top = bitmap.width = bitmap.height = 0;
    bitmap.isColour = false;
    bitmap.coverage.clear();
    // Pictures take neither the lean, the extra weight nor the shift.
    if (Opened().isColour) return RasterisePicture(glyph, pixelsPerEm, bitmap);
    if (!LoadOutline(glyph, pixelsPerEm * Subpixels)) return;
    FT_GlyphSlot slot = library->face->glyph;
    // The shift is in pixels: 0.25 moves the outline by 16 units before it is drawn.
    FT_Outline_Translate(&slot->outline, std::lround(shift * Subpixels), 0);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return;

    const FT_Bitmap& drawn = slot->bitmap;
    bitmap.left = slot->bitmap_left;
    bitmap.top = slot->bitmap_top;
    bitmap.width = static_cast<int>(drawn.width);
    bitmap.height = static_cast<int>(drawn.rows);
    for (int row = 0; row < bitmap.height; ++row) {
        // Rows in FreeType's bitmap may be padded, so they are copied one by one to lie close
        // together.
        const uint8_t* first = drawn.buffer + row * drawn.pitch;
        bitmap.coverage.insert(bitmap.coverage.end(), first, first + bitmap.width);
    }
}

/// A colour font holds its glyphs as pictures at a few sizes: the nearest one at or above the size drawn is shrunk to
/// it, and one drawn larger than its largest is stretched.
void Typeface::RasterisePicture(uint32_t glyph, float pixelsPerEm, GlyphBitmap& bitmap) {
    FT_Face face = library->face.get();
    if (face->num_fixed_sizes > 0) {
        FT_Select_Size(face, StrikeFor(*face, pixelsPerEm));
    } else if (FT_Set_Pixel_Sizes(face, 0, std::max(1u, static_cast<FT_UInt>(std::lround(pixelsPerEm)))) != 0) {
        return;
    }
    if (FT_Load_Glyph(face, glyph, FT_LOAD_COLOR) != 0) return;
    FT_GlyphSlot slot = face->glyph;
    if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return;
    // A glyph that comes out in plain grey, or with no area, leaves the bitmap empty.
    if (slot->bitmap.pixel_mode != FT_PIXEL_MODE_BGRA || slot->bitmap.width == 0 || slot->bitmap.rows == 0) return;

    // Measured from the size actually selected: a picture made for 128 pixels and drawn at 32 is
    // scaled by 0.25. The offsets below shrink with it, so the picture keeps its place on the
    // baseline.
    const float scale = pixelsPerEm / std::max<float>(1, face->size->metrics.y_ppem);
    Resample(slot->bitmap, scale, bitmap);
    bitmap.left = static_cast<int>(std::lround(slot->bitmap_left * scale));
    bitmap.top = static_cast<int>(std::lround(slot->bitmap_top * scale));
}

Contours Typeface::Trace(uint32_t glyph, int stepsPerCurve) {
    if (!LoadOutline(glyph, TraceUnits)) return {};
    constexpr FT_Outline_Funcs Callbacks{Flattener::Move, Flattener::Line, Flattener::Quadratic, Flattener::Cubic};
    Flattener flattener{std::max(1, stepsPerCurve)};
    FT_Outline_Decompose(&library->face->glyph->outline, &Callbacks, &flattener);
    for (auto& contour : flattener.contours) contour.pop_back();  // FreeType closes a loop by repeating its start
    // Fewer than three points enclose no area.
    std::erase_if(flattener.contours, [](const auto& contour) { return contour.size() < 3; });
    // A member is not moved out by itself on return, so without the move every polygon would be
    // copied.
    return std::move(flattener.contours);
}
