#include "engine/render/Texture.h"

#include <GLES3/gl3.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/core/Files.h"

namespace {

constexpr int largestSide = 8192;

uint8_t ToByte(float channel) { return static_cast<uint8_t>(Math::RoundToInt(Math::Clamp01(channel) * 255)); }

size_t RowBytes(const Bitmap& bitmap) { return static_cast<size_t>(bitmap.width) * bitmap.BytesPerPixel(); }

size_t ByteOffset(const Bitmap& bitmap, int x, int y) {
    if (x < 0 || y < 0 || x >= bitmap.width || y >= bitmap.height) throw std::out_of_range("no such pixel");
    return y * RowBytes(bitmap) + static_cast<size_t>(x) * bitmap.BytesPerPixel();
}

bool IsSoundSize(int width, int height) {
    return width > 0 && height > 0 && width <= largestSide && height <= largestSide;
}

void RequireSound(const Bitmap& bitmap) {
    if (!IsSoundSize(bitmap.width, bitmap.height) || bitmap.bytes.size() != RowBytes(bitmap) * bitmap.height)
        throw std::invalid_argument("a texture's pixels do not match its size");
}

GLenum GlFormat(const Bitmap& bitmap) { return bitmap.format == PixelFormat::Rgba ? GL_RGBA : GL_RED; }

void UploadFace(GLenum target, const Bitmap& bitmap) {
    glTexImage2D(target, 0, bitmap.format == PixelFormat::Rgba ? GL_RGBA8 : GL_R8, bitmap.width, bitmap.height, 0,
                 GlFormat(bitmap), GL_UNSIGNED_BYTE, bitmap.bytes.data());
}

void SetSwizzle(GLenum target, PixelFormat format) {
    const bool alphaOnly = format == PixelFormat::Alpha;
    glTexParameteri(target, GL_TEXTURE_SWIZZLE_R, alphaOnly ? GL_ONE : GL_RED);
    glTexParameteri(target, GL_TEXTURE_SWIZZLE_G, alphaOnly ? GL_ONE : GL_GREEN);
    glTexParameteri(target, GL_TEXTURE_SWIZZLE_B, alphaOnly ? GL_ONE : GL_BLUE);
    glTexParameteri(target, GL_TEXTURE_SWIZZLE_A, alphaOnly ? GL_RED : GL_ALPHA);
}

GLenum GlTarget(const Texture& texture) { return texture.IsCube() ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D; }

GLint MinificationFilter(const TextureOptions& options) {
    if (options.filter == TextureFilter::Point) return options.mipmaps ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST;
    if (!options.mipmaps) return GL_LINEAR;
    return options.filter == TextureFilter::Bilinear ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR;
}

}  // namespace

Bitmap::Bitmap(int width, int height, PixelFormat format)
    : width(width), height(height), format(format), bytes(RowBytes(*this) * height) {}

Bitmap Bitmap::Decode(std::string_view file) {
    const auto* data = reinterpret_cast<const stbi_uc*>(file.data());
    const int size = static_cast<int>(std::min<size_t>(file.size(), std::numeric_limits<int>::max()));
    const bool knownFormat = file.starts_with("\x89PNG") || file.starts_with("\xff\xd8");
    int width = 0, height = 0, channels = 0;
    if (!knownFormat || !stbi_info_from_memory(data, size, &width, &height, &channels) || !IsSoundSize(width, height))
        throw std::runtime_error("not a PNG or JPEG picture of a usable size");

    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(data, size, &width, &height, &channels, STBI_rgb_alpha), stbi_image_free);
    if (!pixels) throw std::runtime_error("the picture is damaged");
    Bitmap bitmap(width, height);
    std::copy_n(pixels.get(), bitmap.bytes.size(), bitmap.bytes.data());
    bitmap.FlipRows();
    return bitmap;
}

std::string Bitmap::EncodePng() const {
    Bitmap topFirst = *this;
    topFirst.FlipRows();
    std::string file;
    const auto append = [](void* text, void* data, int size) {
        static_cast<std::string*>(text)->append(static_cast<const char*>(data), size);
    };
    stbi_write_png_to_func(append, &file, width, height, BytesPerPixel(), topFirst.bytes.data(), 0);
    return file;
}

void Bitmap::SavePng(const std::string& path) const { Files::WriteAtomically(path, EncodePng()); }

Color Bitmap::Pixel(int x, int y) const {
    const uint8_t* pixel = &bytes[ByteOffset(*this, x, y)];
    if (format == PixelFormat::Alpha) return Color::White.WithAlpha(pixel[0] / 255.f);
    return {pixel[0] / 255.f, pixel[1] / 255.f, pixel[2] / 255.f, pixel[3] / 255.f};
}

void Bitmap::SetPixel(int x, int y, Color color) {
    const std::array channels{ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    std::copy(channels.end() - BytesPerPixel(), channels.end(), &bytes[ByteOffset(*this, x, y)]);
}

void Bitmap::FlipRows() {
    const size_t row = RowBytes(*this);
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(bytes.data() + y * row, bytes.data() + (y + 1) * row, bytes.data() + (height - 1 - y) * row);
}

Texture::Texture(Bitmap bitmap, TextureOptions options) : options(options) { Replace(std::move(bitmap)); }

Texture::Texture(std::array<Bitmap, 6> sides, TextureOptions options)
    : width(sides[0].width), height(width), options(options), cube(true) {
    const PixelFormat format = sides[0].format;
    for (Bitmap& side : sides) {
        RequireSound(side);
        if (side.width != width || side.height != height || side.format != format)
            throw std::invalid_argument("a cube map's faces must be equal squares");
        faces.push_back(std::move(side));
    }
}

TexturePtr Texture::Solid(Color color) {
    Bitmap bitmap(1, 1);
    bitmap.SetPixel(0, 0, color);
    return std::make_shared<Texture>(std::move(bitmap), TextureOptions{.filter = TextureFilter::Point});
}

const TexturePtr& Texture::White() {
    static const TexturePtr white = Solid(Color::White);
    return white;
}

void Texture::SetFilter(TextureFilter filter) {
    optionsStale |= filter != options.filter;
    options.filter = filter;
}

void Texture::ReadAgainFrom(std::function<TexturePtr()> source) { reread = std::move(source); }

const Bitmap& Texture::Pixels(int face) const {
    Restore();
    return faces.at(face);
}

void Texture::Restore() const {
    if (!faces.empty() || !reread) return;
    const TexturePtr again = reread();
    if (!again || again->width != width || again->height != height || again->cube != cube)
        throw std::runtime_error("a texture's pixels cannot be read again");
    faces = std::move(again->faces);
}

Bitmap& Texture::EditRows(int firstRow, int rowCount) {
    Restore();
    reread = nullptr;
    const bool noneStale = staleRowsBegin >= staleRowsEnd;
    staleRowsBegin = std::max(0, noneStale ? firstRow : std::min(staleRowsBegin, firstRow));
    staleRowsEnd = std::min(height, noneStale ? firstRow + rowCount : std::max(staleRowsEnd, firstRow + rowCount));
    return faces.at(0);
}

void Texture::Replace(Bitmap bitmap) {
    RequireSound(bitmap);
    reread = nullptr;
    width = bitmap.width;
    height = bitmap.height;
    faces.resize(1);
    faces[0] = std::move(bitmap);
    storageStale = true;
}

void Texture::Bind() const {
    if (handle.Ensure()) storageStale = optionsStale = true;
    glBindTexture(GlTarget(*this), handle.Id());
    if (storageStale || staleRowsBegin < staleRowsEnd) {
        storageStale ? Upload() : UploadStaleRows();
        if (options.mipmaps) glGenerateMipmap(GlTarget(*this));
        storageStale = false;
        staleRowsBegin = staleRowsEnd = 0;
    }
    ApplyOptions();
    if (reread) std::vector<Bitmap>().swap(faces);
}

void Texture::Upload() const {
    Restore();
    SetSwizzle(GlTarget(*this), faces[0].format);
    if (!IsCube()) return UploadFace(GL_TEXTURE_2D, faces[0]);
    for (size_t i = 0; i < faces.size(); ++i) {
        Bitmap topFirst = faces[i];  // the one place where GL wants the top row first
        topFirst.FlipRows();
        UploadFace(GL_TEXTURE_CUBE_MAP_POSITIVE_X + i, topFirst);
    }
}

void Texture::UploadStaleRows() const {
    const Bitmap& bitmap = faces[0];
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, staleRowsBegin, width, staleRowsEnd - staleRowsBegin, GlFormat(bitmap),
                    GL_UNSIGNED_BYTE, &bitmap.bytes[ByteOffset(bitmap, 0, staleRowsBegin)]);
}

void Texture::ApplyOptions() const {
    if (!optionsStale) return;
    optionsStale = false;
    const GLenum target = GlTarget(*this);
    const GLint wrap = options.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, MinificationFilter(options));
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, options.filter == TextureFilter::Point ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(target, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(target, GL_TEXTURE_WRAP_T, wrap);
}
