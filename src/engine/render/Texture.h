#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/math/Color.h"
#include "engine/render/Forward.h"
#include "engine/render/GpuHandle.h"
#include "engine/scene/Asset.h"

enum class PixelFormat : uint8_t {
    Rgba,   ///< four bytes a pixel, alpha not premultiplied
    Alpha,  ///< one byte a pixel, sampled as white with that alpha
};

/// Pixels in memory. Rows run from the bottom up, as texture coordinates do.
struct Bitmap {
    Bitmap() = default;
    /// All bytes zero.
    Bitmap(int width, int height, PixelFormat format = PixelFormat::Rgba);

    /// Reads a PNG or JPEG file's bytes. Throws `std::runtime_error` when they are no picture.
    static Bitmap Decode(std::string_view file);
    std::string EncodePng() const;
    /// Makes missing folders. Throws `std::system_error` when the file cannot be written.
    void SavePng(const std::string& path) const;

    int BytesPerPixel() const { return format == PixelFormat::Rgba ? 4 : 1; }
    Color Pixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    void FlipRows();

    int width = 0;
    int height = 0;
    PixelFormat format = PixelFormat::Rgba;
    std::vector<uint8_t> bytes;
};

NAMED_ENUM(TextureFilter, uint8_t, Point, Bilinear, Trilinear);
NAMED_ENUM(TextureWrap, uint8_t, Clamp, Repeat);

struct TextureOptions {
    TextureFilter filter = TextureFilter::Bilinear;
    TextureWrap wrap = TextureWrap::Clamp;
    bool mipmaps = false;
};

/// A picture or a cube map for shaders. The pixels stay in memory and reach the GPU when first drawn, unless they can
/// be read again: then only the GPU keeps them.
class Texture : public Asset {
public:
    static constexpr std::string_view Kind = "texture";

    /// Throws `std::invalid_argument` when a bitmap is empty or its bytes do not match its size.
    explicit Texture(Bitmap bitmap, TextureOptions options = {});
    /// A cube map of equal square faces, in the order +x, -x, +y, -y, +z, -z, each upright as seen from inside.
    explicit Texture(std::array<Bitmap, 6> faces, TextureOptions options = {});

    /// The baked form. Decoding throws `std::runtime_error` on damage.
    std::string Encode() const;
    static TexturePtr Decode(std::string_view bytes);

    static TexturePtr Solid(Color color);
    static const TexturePtr& White();

    int Width() const { return width; }
    int Height() const { return height; }
    bool IsCube() const { return cube; }
    const TextureOptions& Options() const { return options; }
    void SetFilter(TextureFilter filter);

    /// Lets the pixels go once they are on the GPU, and has them made again when they are needed: for `Pixels`, or for
    /// another context. Pixels that are changed are kept.
    void ReadAgainFrom(std::function<TexturePtr()> source);
    /// Lets the pixels go at once where they can be read again and none is waiting for the GPU; answers whether
    /// they went.
    bool LetPixelsGo();
    /// Reads again pixels that were let go. Throws as `Pixels` does.
    void TakePixelsBack() const { Restore(); }
    /// Whether the pixels are in memory now. There for tests.
    bool HoldsPixels() const { return !faces.empty(); }

    /// Good until the texture is next bound. Throws for a render texture, which keeps none: see
    /// `RenderTexture::ReadPixels`.
    const Bitmap& Pixels(int face = 0) const;
    /// The pixels of a flat picture, for a change within some rows: one more glyph in an atlas, say.
    Bitmap& EditRows(int firstRow, int rowCount);
    /// Other pixels, of any size.
    void Replace(Bitmap bitmap);

    /// Makes this the texture of the active unit. Needs a GL context.
    virtual void Bind() const;

protected:
    Texture(int width, int height) : width(width), height(height) {}
    void ApplyOptions() const;

    mutable GpuHandle handle{GpuKind::Texture};
    mutable bool optionsStale = true;

private:
    void Upload() const;
    void UploadStaleRows() const;
    void Restore() const;

    int width = 0;
    int height = 0;
    TextureOptions options;
    bool cube = false;
    mutable std::vector<Bitmap> faces;
    std::function<TexturePtr()> reread;
    mutable bool storageStale = true;
    mutable int staleRowsBegin = 0;
    mutable int staleRowsEnd = 0;
};
