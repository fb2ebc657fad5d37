/*
 * Decodes and encodes pictures, and keeps the pixels of textures in memory and in GL. Rows in
 * memory run from the bottom up, unlike those in picture files, so they are turned over on the way
 * in and out. Changing a texture only marks what is stale; Bind makes the GL object when needed
 * and sends what was marked. Once a texture has a source to read from again, Bind drops its pixels
 * from memory, and Restore fetches them when they are next wanted.
 */
#include "engine/render/Texture.h"

#include <GLES3/gl3.h>
#include <jpeglib.h>
#include <stb_image.h>

#include <stb_image_write.h>
#include <csetjmp>

#include "engine/core/Files.h"

namespace {

constexpr int largestSide = 8192;

// Clamps first, as other values would not fit into a byte: 1.7 gives 255, and 0.2 gives 51.
uint8_t ToByte(float channel) { return static_cast<uint8_t>(Math::RoundToInt(Math::Clamp01(channel) * 255)); }

size_t RowBytes(const Bitmap& bitmap) { return static_cast<size_t>(bitmap.width) * bitmap.BytesPerPixel(); }

size_t ByteOffset(const Bitmap& bitmap, int x, int y) {
    if (x < 0 || y < 0 || x >= bitmap.width || y >= bitmap.height) throw std::out_of_range("no such pixel");
    return y * RowBytes(bitmap) + static_cast<size_t>(x) * bitmap.BytesPerPixel();
}

bool IsSoundSize(int width, int height) {
    return width > 0 && height > 0 && width <= largestSide && height <= largestSide;
}

// GL gets a bare pointer and reads as many bytes as the size calls for, so the two have to agree
// before a bitmap becomes part of a texture.
void RequireSound(const Bitmap& bitmap) {
    if (!IsSoundSize(bitmap.width, bitmap.height) || bitmap.bytes.size() != RowBytes(bitmap) * bitmap.height)
        throw std::invalid_argument("a texture's pixels do not match its size");
}

/// Whether each chunk of a PNG file, up to its last, lies within the file. The PNG reader makes room for a chunk's
/// data before it reads it, and a length of up to 4 GB takes a few bytes.
bool ChunksFit(std::string_view file) {
    constexpr size_t signature = 8, header = 8, checksum = 4;
    // Goes through uint8_t, because a signed char above 0x7f would spread its sign over the higher
    // bits of the length.
    const auto byte = [&](size_t at) { return static_cast<uint32_t>(static_cast<uint8_t>(file[at])); };
    for (size_t at = signature; at + header <= file.size();) {
        const size_t length = byte(at) << 24 | byte(at + 1) << 16 | byte(at + 2) << 8 | byte(at + 3);
        // The loop condition keeps this subtraction from going below zero. A first chunk with 13
        // bytes of data leads from 8 to 8 + 8 + 13 + 4 = 33.
        if (length > file.size() - at - header) return false;
        if (file.substr(at + 4, 4) == "IEND") break;
        at += header + length + checksum;
    }
    return true;
}

/// The JPEG library's state, and where its errors jump to: it is C, through which no exception may pass.
struct JpegReading {
    jpeg_decompress_struct info = {};
    jpeg_error_mgr errors = {};
    std::jmp_buf failed = {};
};

// The library counts on its error handler not returning. The jump lands in ReadJpeg, which is
// still running while the library reads.
[[noreturn]] void StopReading(j_common_ptr info) {
    std::longjmp(static_cast<JpegReading*>(info->client_data)->failed, 1);
}

/// False when the file is damaged or too large. Nothing here is left half made by a jump out of the library.
bool ReadJpeg(std::string_view file, JpegReading& reading, Bitmap& bitmap) {
    jpeg_decompress_struct& info = reading.info;
    // Has to come before the first library call, since any of them may jump back here.
    if (setjmp(reading.failed)) return false;
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(file.data()), file.size());
    jpeg_read_header(&info, TRUE);
    // Refuses the size before any room is made for the pixels.
    if (!IsSoundSize(static_cast<int>(info.image_width), static_cast<int>(info.image_height))) return false;
    // Belongs between reading the header, which sets a default, and the start of decompression,
    // which uses the value.
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    bitmap = Bitmap(static_cast<int>(info.output_width), static_cast<int>(info.output_height));
    while (info.output_scanline < info.output_height) {
        // The file's rows run from the top down.
        JSAMPROW row = bitmap.bytes.data() + (bitmap.height - 1 - info.output_scanline) * RowBytes(bitmap);
        // Moves output_scanline on, which both ends the loop and picks the row: at a height of 3,
        // scanline 0 goes to row 2.
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    return true;
}

Bitmap DecodeJpeg(std::string_view file) {
    JpegReading reading;
    reading.info.err = jpeg_std_error(&reading.errors);
    reading.errors.error_exit = StopReading;
    reading.errors.output_message = [](j_common_ptr) {};  // a damaged file is told by the exception alone
    reading.info.client_data = &reading;
    Bitmap bitmap;
    const bool read = ReadJpeg(file, reading, bitmap);
    // Reached after success, refusal and jump alike, and before the throw. As info starts zeroed,
    // there is nothing to free if even its creation failed.
    jpeg_destroy_decompress(&reading.info);
    if (!read) throw std::runtime_error("the picture is damaged, or larger than a texture may be");
    return bitmap;
}

GLenum GlFormat(const Bitmap& bitmap) { return bitmap.format == PixelFormat::Rgba ? GL_RGBA : GL_RED; }

void UploadFace(GLenum target, const Bitmap& bitmap) {
    glTexImage2D(target, 0, bitmap.format == PixelFormat::Rgba ? GL_RGBA8 : GL_R8, bitmap.width, bitmap.height, 0,
                 GlFormat(bitmap), GL_UNSIGNED_BYTE, bitmap.bytes.data());
}

// A one-channel texture is stored as red, and shaders see it as white with that value for alpha,
// which is also what Pixel returns.
void SetSwizzle(GLenum target, PixelFormat format) {
    const bool alphaOnly = format == PixelFormat::Alpha;
    glTexParameteri(target, GL_TEXTURE_SWIZZLE_R, alphaOnly ? GL_ONE : GL_RED);
    glTexParameteri(target, GL_TEXTURE_SWIZZLE_G, alphaOnly ? GL_ONE : GL_GREEN);
    glTexParameteri(target, GL_TEXTURE_SWIZZLE_B, alphaOnly ? GL_ONE : GL_BLUE);
    glTexParameteri(target, GL_TEXTURE_SWIZZLE_A, alphaOnly ? GL_RED : GL_ALPHA);
}

GLenum GlTarget(const Texture& texture) { return texture.IsCube() ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D; }

// Filters that read mipmaps are chosen only with mipmaps on, since GL counts a texture that lacks
// the levels as incomplete.
GLint MinificationFilter(const TextureOptions& options) {
    if (options.filter == TextureFilter::Point) return options.mipmaps ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST;
    if (!options.mipmaps) return GL_LINEAR;
    return options.filter == TextureFilter::Bilinear ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR;
}

}  // namespace

// RowBytes reads the width and format of the object being made, so 'bytes' has to be declared
// after them in the class.
Bitmap::Bitmap(int width, int height, PixelFormat format)
    : width(width), height(height), format(format), bytes(RowBytes(*this) * height) {}

Bitmap Bitmap::Decode(std::string_view file) {
    const auto* data = reinterpret_cast<const stbi_uc*>(file.data());
    const int size = static_cast<int>(std::min<size_t>(file.size(), std::numeric_limits<int>::max()));
    // A downloaded JPEG goes to the JPEG library: the other reader trusts a file's Huffman tables, and for some
    // writes and reads past its own.
    if (file.starts_with("\xff\xd8")) return DecodeJpeg(file);
    int width = 0, height = 0, channels = 0;
    // The signature keeps out the other formats that stb_image reads. The size comes from the
    // header alone, so an overlarge picture is refused before its pixels are decoded.
    if (!file.starts_with("\x89PNG") || !stbi_info_from_memory(data, size, &width, &height, &channels) ||
        !IsSoundSize(width, height))
        throw std::runtime_error("not a PNG or JPEG picture of a usable size");

    // Asks for four channels whatever the file has, to match the bitmap that they are copied into.
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        ChunksFit(file) ? stbi_load_from_memory(data, size, &width, &height, &channels, STBI_rgb_alpha) : nullptr,
        stbi_image_free);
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
    // Takes the channels from the end: all four for a four-byte pixel, alpha alone for a one-byte
    // pixel.
    std::copy(channels.end() - BytesPerPixel(), channels.end(), &bytes[ByteOffset(*this, x, y)]);
}

void Bitmap::FlipRows() {
    const size_t row = RowBytes(*this);
    // With 5 rows, 0 changes places with 4 and 1 with 3, and the middle row stays.
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(bytes.data() + y * row, bytes.data() + (y + 1) * row, bytes.data() + (height - 1 - y) * row);
}

Texture::Texture(Bitmap bitmap, TextureOptions options) : options(options) { Replace(std::move(bitmap)); }

// The height is set from the width of the first face, so the comparison in the loop also refuses a
// first face that is not square.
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
    // Adds to the mark instead of setting it, so that repeating the same filter does not cancel a
    // change that Bind has yet to apply.
    optionsStale |= filter != options.filter;
    options.filter = filter;
}

// The source has to make a texture of the same size and kind that nothing else needs, since
// Restore takes its faces away.
void Texture::ReadAgainFrom(std::function<TexturePtr()> source) { reread = std::move(source); }

bool Texture::LetPixelsGo() {
    // UploadStaleRows reads straight from the faces, so they have to stay until the edited rows
    // are sent.
    if (!reread || staleRowsBegin < staleRowsEnd) return false;
    std::vector<Bitmap>().swap(faces);
    return true;
}

// The reference lasts only as long as the faces do: LetPixelsGo ends it, and so does Bind when
// there is a source.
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
    // The pixels are fetched while the source is still known. It is then forgotten, as reading
    // again would undo the edit.
    Restore();
    reread = nullptr;
    const bool noneStale = staleRowsBegin >= staleRowsEnd;
    // One range covers all waiting edits: rows 2 to 4 followed by rows 8 and 9 give a begin of 2
    // and an end of 10, so the rows between are sent too.
    staleRowsBegin = std::max(0, noneStale ? firstRow : std::min(staleRowsBegin, firstRow));
    staleRowsEnd = std::min(height, noneStale ? firstRow + rowCount : std::max(staleRowsEnd, firstRow + rowCount));
    return faces.at(0);
}

void Texture::Replace(Bitmap bitmap) {
    // Checked before anything changes, so a refused bitmap leaves the texture as it was.
    RequireSound(bitmap);
    reread = nullptr;
    width = bitmap.width;
    height = bitmap.height;
    faces.resize(1);
    faces[0] = std::move(bitmap);
    storageStale = true;
}

void Texture::Bind() const {
    // A new GL object holds neither pixels nor settings, so both have to be sent.
    if (handle.Ensure()) storageStale = optionsStale = true;
    glBindTexture(GlTarget(*this), handle.Id());
    if (storageStale || staleRowsBegin < staleRowsEnd) {
        storageStale ? Upload() : UploadStaleRows();
        // Comes after the upload, because GL works out the smaller levels from the pixels just
        // sent.
        if (options.mipmaps) glGenerateMipmap(GlTarget(*this));
        storageStale = false;
        staleRowsBegin = staleRowsEnd = 0;
    }
    ApplyOptions();
    if (reread) std::vector<Bitmap>().swap(faces);
}

void Texture::Upload() const {
    // An earlier Bind may have dropped the pixels, and a new GL object needs them again.
    Restore();
    SetSwizzle(GlTarget(*this), faces[0].format);
    if (!IsCube()) return UploadFace(GL_TEXTURE_2D, faces[0]);
    for (size_t i = 0; i < faces.size(); ++i) {
        Bitmap topFirst = faces[i];  // the one place where GL wants the top row first
        topFirst.FlipRows();
        // GL numbers the six face targets in a row, so the faces have to come as +X, -X, +Y, -Y,
        // +Z, -Z.
        UploadFace(GL_TEXTURE_CUBE_MAP_POSITIVE_X + i, topFirst);
    }
}

// Needs the texture bound and its storage already made at this size, which Bind sees to. Whole
// rows lie one after another, so a pointer to the first is enough.
void Texture::UploadStaleRows() const {
    const Bitmap& bitmap = faces[0];
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, staleRowsBegin, width, staleRowsEnd - staleRowsBegin, GlFormat(bitmap),
                    GL_UNSIGNED_BYTE, &bitmap.bytes[ByteOffset(bitmap, 0, staleRowsBegin)]);
}

// GL keeps these settings with the bound texture, so they are sent only after a change or to a new
// object.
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
