/*
 * Turns meshes and textures into bytes and back. Writer and Reader are called alike, so one list
 * of fields both saves and loads, and the two directions cannot drift apart. Decoding insists that
 * the bytes end exactly where the fields do, and checks the values before it builds the object.
 */
#include "engine/assets/Bytes.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace {

/// With `Reader`, lets one list of fields serve both directions.
struct Writer : ByteWriter {
    template <class V>
    void operator()(const V& value) {
        Put(value);
    }

    // Lists of plain values go out as one block; others as a count and then item by item, which
    // lets lists nest.
    template <class V>
    void operator()(const std::vector<V>& list) {
        if constexpr (std::is_trivially_copyable_v<V>) {
            PutList(list);
        } else {
            Put(static_cast<uint32_t>(list.size()));
            for (const V& item : list) (*this)(item);
        }
    }
};

struct Reader : ByteReader {
    using ByteReader::ByteReader;

    template <class V>
    void operator()(V& value) {
        value = Get<V>();
    }

    template <class V>
    void operator()(std::vector<V>& list) {
        if constexpr (std::is_trivially_copyable_v<V>) {
            GetList(list);
        } else {
            // Grown item by item, so that a damaged count runs out of bytes and not of memory.
            list.clear();
            for (auto left = Get<uint32_t>(); left > 0; --left) (*this)(list.emplace_back());
        }
    }
};

void Require(bool condition, std::string_view what) {
    if (!condition) throw PackError("the " + std::string(what) + " is damaged");
}

// The order of these calls is the stored layout: changing it makes existing bytes unreadable.
void MeshFields(auto& archive, auto& data) {
    archive(data.positions);
    archive(data.normals);
    archive(data.tangents);
    archive(data.colors);
    for (auto& set : data.uv) archive(set);
    archive(data.subMeshes);
}

void BitmapFields(auto& archive, auto& bitmap) {
    archive(bitmap.width);
    archive(bitmap.height);
    archive(bitmap.format);
    archive(bitmap.bytes);
}

}  // namespace

std::string Mesh::Encode() const {
    Writer writer;
    MeshFields(writer, Data());
    // A member is not moved out on return by itself; without the move the bytes would be copied.
    return std::move(writer.bytes);
}

MeshPtr Mesh::Decode(std::string_view bytes) {
    Reader reader(bytes);
    MeshData data;
    MeshFields(reader, data);
    Require(reader.AtEnd() && data.Fault().empty(), Kind);
    return std::make_shared<Mesh>(std::move(data));
}

std::string Texture::Encode() const {
    Writer writer;
    writer(options.filter);
    writer(options.wrap);
    // Flags are stored as a byte and read back by comparing with 0, so no stray byte ever becomes
    // a bool.
    writer(static_cast<uint8_t>(options.mipmaps));
    writer(static_cast<uint8_t>(IsCube()));
    Restore();
    for (const Bitmap& face : faces) BitmapFields(writer, face);
    return std::move(writer.bytes);
}

TexturePtr Texture::Decode(std::string_view bytes) {
    Reader reader(bytes);
    // Braces evaluate from left to right, so the reads follow the order in which Encode wrote.
    const TextureOptions options{reader.Get<TextureFilter>(), reader.Get<TextureWrap>(), reader.Get<uint8_t>() != 0};
    const bool isCube = reader.Get<uint8_t>() != 0;
    std::array<Bitmap, 6> sides;
    // A cube has six faces, any other texture one; the remaining sides stay empty.
    for (Bitmap& side : std::span(sides).first(isCube ? sides.size() : 1)) {
        BitmapFields(reader, side);
        Require(side.format <= PixelFormat::Alpha, Kind);
    }
    Require(reader.AtEnd() && IsNamed(options.filter) && IsNamed(options.wrap), Kind);
    try {
        return isCube ? std::make_shared<Texture>(std::move(sides), options)
                      : std::make_shared<Texture>(std::move(sides[0]), options);
    } catch (const std::invalid_argument& fault) {
        // What the constructor rejects came from the bytes here, so it is reported as a runtime
        // error, not as a caller's bad argument.
        throw std::runtime_error(fault.what());
    }
}
