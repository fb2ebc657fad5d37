/*
 * Gives each property name a small number, the same for the whole process, and edits the values
 * kept under those numbers. Sets search their entries by number, so the shared table of names is
 * locked only to make an id or to read its name.
 */
#include "engine/render/Properties.h"

#include <deque>
#include <mutex>

namespace {

/// Locked, because packs and the bake make materials on threads of their own.
struct NameTable {
    std::mutex mutex;
    // The keys of `indices` point into these strings. A deque does not move its elements when it
    // grows at the end, so they stay valid.
    std::deque<std::string> names;
    std::unordered_map<std::string_view, uint32_t> indices;
};

NameTable& Names() {
    static NameTable table;
    return table;
}

}  // namespace

PropertyId::PropertyId(std::string_view name) {
    NameTable& table = Names();
    const std::lock_guard lock(table.mutex);
    auto found = table.indices.find(name);
    if (found == table.indices.end())
        found = table.indices.emplace(table.names.emplace_back(name), table.indices.size()).first;
    index = found->second;
}

const std::string& PropertyId::Name() const {
    const std::lock_guard lock(Names().mutex);
    return Names().names[index];
}

void PropertySet::SetTextureScale(PropertyId id, Vector2 scale) {
    Vector4& placement = TextureSlot(id).vector;
    placement = {scale.x, scale.y, placement.z, placement.w};
}

void PropertySet::SetTextureOffset(PropertyId id, Vector2 offset) {
    Vector4& placement = TextureSlot(id).vector;
    placement = {placement.x, placement.y, offset.x, offset.y};
}

PropertyValue& PropertySet::Slot(PropertyId id) {
    for (auto& [key, value] : values)
        if (key == id) return value;
    return values.emplace_back(id, PropertyValue()).second;
}

PropertyValue& PropertySet::TextureSlot(PropertyId id) {
    PropertyValue& value = Slot(id);
    // A value of another kind is replaced whole, so its vector is not taken for a placement.
    if (!value.isTexture) value = PropertyValue::NoTexture();
    return value;
}

PropertySet& ShaderGlobals() {
    static PropertySet globals;
    return globals;
}
