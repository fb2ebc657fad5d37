#pragma once

#include <memory_resource>
#include <unordered_map>

#include "engine/canvas/text/Typeface.h"
#include "engine/core/Event.h"
#include "engine/math/Shapes.h"
#include "engine/render/Forward.h"

/// The one texture that holds every glyph in use, of all fonts and sizes, and a white corner for plain plates:
/// a screen of plates, icons and text is a single draw call. When it is full it starts afresh.
/// A text with colour glyphs (emoji) draws all its glyphs from a second atlas of colour pixels, made when the first
/// such text is drawn, so that the glyphs of every other text take a byte a pixel.
class GlyphAtlas {
public:
    static constexpr Vector2 WhiteUv{0, 0};
    /// Larger letters are drawn at this size and stretched.
    static constexpr float LargestPixelsPerEm = 256;
    /// Positions between two pixels at which a small glyph can stand.
    static constexpr int Phases = 3;

    struct Entry {
        Rect pixels;  ///< from the pen; empty for a blank
        Rect uv;
    };

    static GlyphAtlas& Shared();
    static GlyphAtlas& Coloured();

    Entry Find(Typeface& face, uint32_t glyph, float pixelsPerEm, int phase = 0);
    const TexturePtr& GetTexture() const { return texture; }
    /// Entries found under an earlier generation are void. The two atlases count their restarts together.
    uint32_t Generation() const { return generation; }

    /// Raised before drawing, after the atlas has started afresh. Graphics follow by themselves.
    Event<> onRebuilt;

private:
    struct Key {
        const Typeface* face;
        uint64_t glyphSizeAndPhase;

        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const;
    };
    struct Shelf {
        int y, height, used;
    };

    GlyphAtlas(bool isColour, int firstSide, int largestSide);
    void Restart(int newSide);
    void ForgetAll();
    Shelf* ShelfFor(int width, int height);
    Entry Store(const GlyphBitmap& bitmap);
    void CopyRow(const GlyphBitmap& bitmap, int row, uint8_t* pixels) const;

    TexturePtr texture;
    // A glyph first drawn in the middle of a race, a counter's next digit or one at a new phase, takes its entry
    // and its bitmap from memory laid by here, and a restart hands the entries' memory back for the next.
    std::pmr::monotonic_buffer_resource laidBy;
    std::pmr::unsynchronized_pool_resource entryMemory;
    std::pmr::unordered_map<Key, Entry, KeyHash> entries;
    std::vector<Shelf> shelves;
    GlyphBitmap drawn;
    bool isColour;
    int side = 0;
    int firstSide;
    int largestSide;
    static inline uint32_t generation = 0;
};
