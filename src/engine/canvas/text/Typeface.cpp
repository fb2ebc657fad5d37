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

template <auto Release>
struct Releasing {
    void operator()(auto* handle) const { Release(handle); }
};

/// Collects an outline as polygons.
struct Flattener {
    static Vector2 Point(const FT_Vector* at) { return Vector2(at->x, at->y) / TraceUnits; }
    static Flattener& Of(void* self) { return *static_cast<Flattener*>(self); }

    static int Move(const FT_Vector* to, void* self) {
        Of(self).contours.push_back({Point(to)});
        return 0;
    }

    static int Line(const FT_Vector* to, void* self) {
        Of(self).contours.back().push_back(Point(to));
        return 0;
    }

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
        const Vector2 from = contours.back().back();
        for (int step = 1; step <= stepsPerCurve; ++step) {
            const float t = static_cast<float>(step) / stepsPerCurve, u = 1 - t;
            contours.back().push_back(from * (u * u * u) + first * (3 * u * u * t) + second * (3 * u * t * t) +
                                      to * (t * t * t));
        }
    }

    int stepsPerCurve;
    Contours contours;
};

}  // namespace

struct Typeface::Library {
    explicit Library(const std::string& path) {
        FT_Library openedLibrary = nullptr;
        FT_Face openedFace = nullptr;
        FT_Init_FreeType(&openedLibrary);
        freeType.reset(openedLibrary);
        if (FT_New_Face(openedLibrary, path.c_str(), 0, &openedFace) != 0)
            throw std::runtime_error(fmt::format("Cannot open the font {}", path));
        face.reset(openedFace);
        unitsPerEm = face->units_per_EM;

        const std::unique_ptr<hb_blob_t, Releasing<hb_blob_destroy>> bytes(hb_blob_create_from_file(path.c_str()));
        const std::unique_ptr<hb_face_t, Releasing<hb_face_destroy>> tables(hb_face_create(bytes.get(), 0));
        shaper.reset(hb_font_create(tables.get()));
        buffer.reset(hb_buffer_create());
    }

    std::unique_ptr<FT_LibraryRec_, Releasing<FT_Done_FreeType>> freeType;
    std::unique_ptr<FT_FaceRec_, Releasing<FT_Done_Face>> face;
    std::unique_ptr<hb_font_t, Releasing<hb_font_destroy>> shaper;
    std::unique_ptr<hb_buffer_t, Releasing<hb_buffer_destroy>> buffer;
    float unitsPerEm = 1;
};

Typeface::Typeface(std::string_view file, float lean, float extraWeight)
    : file(file), lean(lean), extraWeight(extraWeight) {}

Typeface::~Typeface() = default;

Typeface::Library& Typeface::Opened() {
    if (!library) library = std::make_unique<Library>(fmt::format("{}/{}", FontFolder, file));
    return *library;
}

bool Typeface::Has(char32_t character) {
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(Opened().shaper.get(), character, &glyph);
}

float Typeface::CapHeight() {
    hb_codepoint_t glyph = 0;
    hb_glyph_extents_t extents{};
    hb_font_get_nominal_glyph(Opened().shaper.get(), 'H', &glyph);
    hb_font_get_glyph_extents(library->shaper.get(), glyph, &extents);
    return extents.y_bearing / library->unitsPerEm;
}

void Typeface::Shape(std::string_view text, size_t begin, size_t end, std::vector<ShapedGlyph>& glyphs) {
    // Digits of one width keep a running clock from trembling.
    constexpr hb_feature_t EvenDigits{HB_TAG('t', 'n', 'u', 'm'), 1, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END};
    hb_buffer_t* buffer = Opened().buffer.get();
    hb_buffer_clear_contents(buffer);
    hb_buffer_add_utf8(buffer, text.data(), static_cast<int>(text.size()), begin, static_cast<int>(end - begin));
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(library->shaper.get(), buffer, &EvenDigits, lean != 0 ? 1 : 0);

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* places = hb_buffer_get_glyph_positions(buffer, &count);
    const float em = library->unitsPerEm;
    for (unsigned i = 0; i < count; ++i)
        glyphs.push_back({infos[i].codepoint, infos[i].cluster, places[i].x_advance / em,
                          Vector2(places[i].x_offset, places[i].y_offset) / em});
}

bool Typeface::LoadOutline(uint32_t glyph, float unitsPerEm) {
    FT_Face face = Opened().face.get();
    if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE) != 0 || face->glyph->outline.n_points == 0) return false;

    FT_Outline* outline = &face->glyph->outline;
    const float scale = unitsPerEm / library->unitsPerEm * FixedOne;
    const FT_Matrix scaleAndLean{std::lround(scale), std::lround(scale * lean), 0, std::lround(scale)};
    FT_Outline_Transform(outline, &scaleAndLean);
    // Leaning about the middle of a capital, not its foot, keeps a centred word centred.
    constexpr float LeanPivotEms = 0.33f;
    FT_Outline_Translate(outline, std::lround(-lean * LeanPivotEms * unitsPerEm), 0);
    if (extraWeight > 0) FT_Outline_Embolden(outline, std::lround(extraWeight * unitsPerEm));
    return true;
}

void Typeface::Rasterise(uint32_t glyph, float pixelsPerEm, float shift, GlyphBitmap& bitmap) {
    bitmap.left = bitmap.top = bitmap.width = bitmap.height = 0;
    bitmap.coverage.clear();
    if (!LoadOutline(glyph, pixelsPerEm * Subpixels)) return;
    FT_GlyphSlot slot = library->face->glyph;
    FT_Outline_Translate(&slot->outline, std::lround(shift * Subpixels), 0);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return;

    const FT_Bitmap& drawn = slot->bitmap;
    bitmap.left = slot->bitmap_left;
    bitmap.top = slot->bitmap_top;
    bitmap.width = static_cast<int>(drawn.width);
    bitmap.height = static_cast<int>(drawn.rows);
    for (int row = 0; row < bitmap.height; ++row) {
        const uint8_t* first = drawn.buffer + row * drawn.pitch;
        bitmap.coverage.insert(bitmap.coverage.end(), first, first + bitmap.width);
    }
}

Contours Typeface::Trace(uint32_t glyph, int stepsPerCurve) {
    if (!LoadOutline(glyph, TraceUnits)) return {};
    constexpr FT_Outline_Funcs Callbacks{Flattener::Move, Flattener::Line, Flattener::Quadratic, Flattener::Cubic};
    Flattener flattener{std::max(1, stepsPerCurve)};
    FT_Outline_Decompose(&library->face->glyph->outline, &Callbacks, &flattener);
    for (auto& contour : flattener.contours) contour.pop_back();  // FreeType closes a loop by repeating its start
    std::erase_if(flattener.contours, [](const auto& contour) { return contour.size() < 3; });
    return std::move(flattener.contours);
}
