#include "engine/canvas/text/GlyphAtlas.h"

#include "engine/render/Texture.h"
#include "engine/scene/World.h"

namespace {

constexpr int FirstSide = 1024;
constexpr int LargestSide = 4096;
// Texts with emoji are a few at a time, a chat's lines and the field being typed in: at four bytes a pixel the
// colour atlas holds them in at most 16 MiB.
constexpr int FirstColourSide = 512;
constexpr int LargestColourSide = 2048;
constexpr int WhiteSide = 2;
constexpr int Margin = 1;     // clear texels round a glyph, for the filter to fade into
constexpr int ShelfStep = 8;  // glyphs of about one height share a shelf
constexpr float SizeStepsPerPixel = 4;
// Room for the entries of some thousands of glyphs before the memory laid by runs out and more is taken.
constexpr size_t EntriesLaidBy = 2048;
constexpr size_t EntryBytesLaidBy = 256 * 1024;

}  // namespace

GlyphAtlas& GlyphAtlas::Shared() {
    static GlyphAtlas atlas(false, FirstSide, LargestSide);
    return atlas;
}

GlyphAtlas& GlyphAtlas::Coloured() {
    static GlyphAtlas atlas(true, FirstColourSide, LargestColourSide);
    return atlas;
}

GlyphAtlas::GlyphAtlas(bool isColour, int firstSide, int largestSide)
    : texture(std::make_shared<Texture>(Bitmap(1, 1, isColour ? PixelFormat::Rgba : PixelFormat::Alpha))),
      laidBy(EntryBytesLaidBy),
      entryMemory(&laidBy),
      entries(&entryMemory),
      isColour(isColour),
      firstSide(firstSide),
      largestSide(largestSide) {
    texture->name = isColour ? "Colour glyphs" : "Glyphs";
    entries.reserve(EntriesLaidBy);
    shelves.reserve(largestSide / ShelfStep);
    drawn.coverage.reserve(static_cast<size_t>(LargestPixelsPerEm * LargestPixelsPerEm));
    Restart(firstSide);
    // A new world's texts find the atlas as the first world's did, not filled by the last one's.
    if (isColour)
        OnWorldReset([] { Coloured().ForgetAll(); });
    else
        OnWorldReset([] { Shared().ForgetAll(); });
}

void GlyphAtlas::ForgetAll() {
    if (!entries.empty() || side != firstSide) Restart(firstSide);
}

size_t GlyphAtlas::KeyHash::operator()(const Key& key) const {
    return std::hash<const void*>()(key.face) ^ std::hash<uint64_t>()(key.glyphSizeAndPhase);
}

void GlyphAtlas::Restart(int newSide) {
    side = newSide;
    Bitmap pixels(side, side, isColour ? PixelFormat::Rgba : PixelFormat::Alpha);
    const int bytes = pixels.BytesPerPixel();
    for (int y = 0; y < WhiteSide; ++y) std::fill_n(&pixels.bytes[y * side * bytes], WhiteSide * bytes, 0xff);
    texture->Replace(std::move(pixels));
    entries.clear();
    shelves = {{0, ShelfStep, WhiteSide + Margin}};
    ++generation;
}

GlyphAtlas::Entry GlyphAtlas::Find(Typeface& face, uint32_t glyph, float pixelsPerEm, int phase) {
    const float drawnSize = std::clamp(pixelsPerEm, 1.f, LargestPixelsPerEm);
    const auto sizeSteps = static_cast<uint64_t>(std::lround(drawnSize * SizeStepsPerPixel));
    const Key key{&face, (sizeSteps * Phases + phase) << 32 | glyph};
    auto found = entries.find(key);
    if (found == entries.end()) {
        const float shift = static_cast<float>(phase) / Phases;
        face.Rasterise(glyph, sizeSteps / SizeStepsPerPixel, shift, drawn);
        const Entry stored = Store(drawn);
        found = entries.emplace(key, stored).first;
    }
    const Rect& pixels = found->second.pixels;
    const float stretch = pixelsPerEm / drawnSize;
    return {{pixels.x * stretch, pixels.y * stretch, pixels.width * stretch, pixels.height * stretch},
            found->second.uv};
}

GlyphAtlas::Shelf* GlyphAtlas::ShelfFor(int width, int height) {
    const int shelfHeight = (height + ShelfStep - 1) / ShelfStep * ShelfStep;
    for (Shelf& shelf : shelves)
        if (shelf.height == shelfHeight && shelf.used + width <= side) return &shelf;
    const int y = shelves.back().y + shelves.back().height;
    if (y + shelfHeight > side || width > side) return nullptr;
    return &shelves.emplace_back(Shelf{y, shelfHeight, 0});
}

GlyphAtlas::Entry GlyphAtlas::Store(const GlyphBitmap& bitmap) {
    if (bitmap.coverage.empty()) return {};
    const int width = bitmap.width + 2 * Margin, height = bitmap.height + 2 * Margin;
    Shelf* shelf = ShelfFor(width, height);
    if (!shelf) {
        Restart(std::min(side * 2, largestSide));
        shelf = ShelfFor(width, height);
        if (!shelf) return {};
    }
    const int x = std::exchange(shelf->used, shelf->used + width);
    Bitmap& pixels = texture->EditRows(shelf->y, height);
    for (int row = 0; row < bitmap.height; ++row) {
        const int y = shelf->y + Margin + bitmap.height - 1 - row;
        CopyRow(bitmap, row, &pixels.bytes[(static_cast<size_t>(y) * side + x + Margin) * pixels.BytesPerPixel()]);
    }
    const float texel = 1.f / side;
    const auto whole = [](int value) { return static_cast<float>(value); };
    return {{whole(bitmap.left - Margin), whole(bitmap.top - bitmap.height - Margin), whole(width), whole(height)},
            {x * texel, shelf->y * texel, width * texel, height * texel}};
}

/// Plain glyphs are white in the colour atlas, and a colour glyph that reaches the other keeps its shape.
void GlyphAtlas::CopyRow(const GlyphBitmap& bitmap, int row, uint8_t* pixels) const {
    constexpr int Rgba = 4;
    const size_t bytesPerPixel = bitmap.isColour ? Rgba : 1;
    const uint8_t* from = &bitmap.coverage[row * bitmap.width * bytesPerPixel];
    if (bitmap.isColour == isColour) {
        std::copy_n(from, bitmap.width * bytesPerPixel, pixels);
    } else if (bitmap.isColour) {
        for (int x = 0; x < bitmap.width; ++x) pixels[x] = from[x * Rgba + 3];
    } else {
        for (int x = 0; x < bitmap.width; ++x) {
            std::fill_n(&pixels[x * Rgba], 3, 0xff);
            pixels[x * Rgba + 3] = from[x];
        }
    }
}
