#include "engine/canvas/text/GlyphAtlas.h"

#include "engine/render/Texture.h"

namespace {

constexpr int FirstSide = 1024;
constexpr int LargestSide = 4096;
constexpr int WhiteSide = 2;
constexpr int Margin = 1;     // clear texels round a glyph, for the filter to fade into
constexpr int ShelfStep = 8;  // glyphs of about one height share a shelf
constexpr float SizeStepsPerPixel = 4;
// Room for the entries of some thousands of glyphs before the memory laid by runs out and more is taken.
constexpr size_t EntriesLaidBy = 2048;
constexpr size_t EntryBytesLaidBy = 256 * 1024;

}  // namespace

GlyphAtlas& GlyphAtlas::Shared() {
    static GlyphAtlas atlas;
    return atlas;
}

GlyphAtlas::GlyphAtlas()
    : texture(std::make_shared<Texture>(Bitmap(1, 1, PixelFormat::Alpha))),
      laidBy(EntryBytesLaidBy),
      entryMemory(&laidBy),
      entries(&entryMemory) {
    texture->name = "Glyphs";
    entries.reserve(EntriesLaidBy);
    shelves.reserve(LargestSide / ShelfStep);
    drawn.coverage.reserve(static_cast<size_t>(LargestPixelsPerEm * LargestPixelsPerEm));
    Restart(FirstSide);
}

size_t GlyphAtlas::KeyHash::operator()(const Key& key) const {
    return std::hash<const void*>()(key.face) ^ std::hash<uint64_t>()(key.glyphSizeAndPhase);
}

void GlyphAtlas::Restart(int newSide) {
    side = newSide;
    Bitmap pixels(side, side, PixelFormat::Alpha);
    for (int y = 0; y < WhiteSide; ++y) std::fill_n(&pixels.bytes[y * side], WhiteSide, 0xff);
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
        Restart(std::min(side * 2, LargestSide));
        shelf = ShelfFor(width, height);
        if (!shelf) return {};
    }
    const int x = std::exchange(shelf->used, shelf->used + width);
    Bitmap& pixels = texture->EditRows(shelf->y, height);
    for (int row = 0; row < bitmap.height; ++row) {
        const int y = shelf->y + Margin + bitmap.height - 1 - row;
        std::copy_n(&bitmap.coverage[row * bitmap.width], bitmap.width, &pixels.bytes[y * side + x + Margin]);
    }
    const float texel = 1.f / side;
    const auto whole = [](int value) { return static_cast<float>(value); };
    return {{whole(bitmap.left - Margin), whole(bitmap.top - bitmap.height - Margin), whole(width), whole(height)},
            {x * texel, shelf->y * texel, width * texel, height * texel}};
}
