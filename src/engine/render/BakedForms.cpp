#include <cstring>

#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace {

/// Plain values and counted lists of them, in the machine's own layout.
class Writer {
public:
    template <class V>
    void operator()(const V& value) {
        bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
    }

    template <class V>
    void operator()(const std::vector<V>& list) {
        (*this)(static_cast<uint32_t>(list.size()));
        if constexpr (std::is_trivially_copyable_v<V>) {
            bytes.append(reinterpret_cast<const char*>(list.data()), list.size() * sizeof(V));
        } else {
            for (const V& item : list) (*this)(item);
        }
    }

    std::string bytes;
};

class Reader {
public:
    Reader(std::string_view bytes, std::string_view what) : bytes(bytes), what(what) {}

    template <class V>
    void operator()(V& value) {
        Take(&value, sizeof value);
    }

    template <class V>
    void operator()(std::vector<V>& list) {
        constexpr bool flat = std::is_trivially_copyable_v<V>;
        const size_t count = Read<uint32_t>();
        Require(count <= bytes.size() / (flat ? sizeof(V) : sizeof(uint32_t)));
        list.resize(count);
        if constexpr (flat) {
            Take(list.data(), count * sizeof(V));
        } else {
            for (V& item : list) (*this)(item);
        }
    }

    template <class V>
    V Read() {
        V value;
        (*this)(value);
        return value;
    }

    void Require(bool condition) const {
        if (!condition) throw std::runtime_error("the " + std::string(what) + " is damaged");
    }
    bool AtEnd() const { return bytes.empty(); }

private:
    void Take(void* into, size_t size) {
        Require(size <= bytes.size());
        if (size > 0) std::memcpy(into, bytes.data(), size);
        bytes.remove_prefix(size);
    }

    std::string_view bytes;
    std::string_view what;
};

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
    MeshFields(writer, data);
    return std::move(writer.bytes);
}

MeshPtr Mesh::Decode(std::string_view bytes) {
    Reader reader(bytes, Kind);
    MeshData data;
    MeshFields(reader, data);
    reader.Require(reader.AtEnd() && data.Fault().empty());
    return std::make_shared<Mesh>(std::move(data));
}

std::string Texture::Encode() const {
    Writer writer;
    writer(options.filter);
    writer(options.wrap);
    writer(static_cast<uint8_t>(options.mipmaps));
    writer(static_cast<uint8_t>(IsCube()));
    for (const Bitmap& face : faces) BitmapFields(writer, face);
    return std::move(writer.bytes);
}

TexturePtr Texture::Decode(std::string_view bytes) {
    Reader reader(bytes, Kind);
    const TextureOptions options{reader.Read<TextureFilter>(), reader.Read<TextureWrap>(), reader.Read<uint8_t>() != 0};
    const bool isCube = reader.Read<uint8_t>() != 0;
    std::array<Bitmap, 6> sides;
    for (Bitmap& side : std::span(sides).first(isCube ? sides.size() : 1)) {
        BitmapFields(reader, side);
        reader.Require(side.format <= PixelFormat::Alpha);
    }
    reader.Require(reader.AtEnd() && IsNamed(options.filter) && IsNamed(options.wrap));
    try {
        return isCube ? std::make_shared<Texture>(std::move(sides), options)
                      : std::make_shared<Texture>(std::move(sides[0]), options);
    } catch (const std::invalid_argument& fault) {
        throw std::runtime_error(fault.what());
    }
}
