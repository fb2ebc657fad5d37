/*
 * Reads materials from scene nodes and looks up their values. `FromNode` finds the shader first,
 * because its declarations decide how each further entry is read. Numbers, vectors and colours
 * fall back from the material's own value to the shader's default and then to zero, while textures
 * and their offsets come from the material alone.
 */
#include "engine/render/Material.h"

#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/scene/Codec.h"

namespace {

bool IsTextureType(PropertyType type) { return type == PropertyType::Texture || type == PropertyType::Cube; }

TexturePtr ReadTexture(const Node& node, PropertyType type) {
    const auto texture = std::dynamic_pointer_cast<Texture>(ReadAsset(node, Texture::Kind));
    // A null texture skips this check and is returned as it is.
    if (texture && texture->IsCube() != (type == PropertyType::Cube))
        node.Fail(texture->IsCube() ? "a flat picture is needed here" : "a cube map is needed here");
    return texture;
}

void ReadProperty(Material& material, const PropertyDeclaration& property, const Node& node) {
    switch (property.type) {
        case PropertyType::Float: return material.SetFloat(property.id, node.AsFloat());
        case PropertyType::Vector: return material.SetVector(property.id, ReadPlain<Vector4>(node));
        case PropertyType::Color: return material.SetColor(property.id, ReadPlain<Color>(node));
        case PropertyType::Texture:
        case PropertyType::Cube: return material.SetTexture(property.id, ReadTexture(node, property.type));
    }
}

// Reads a texture's scale and offset from one vector: [4, 4, 0, 0.5] scales by (4, 4) and shifts
// by (0, 0.5). False means that the key is no such entry, and leaves the error to the caller.
bool ReadPlacement(Material& material, std::string_view key, const Node& node) {
    if (!key.ends_with(placementSuffix)) return false;
    key.remove_suffix(placementSuffix.size());
    const PropertyDeclaration* property = material.GetShader()->FindProperty(key);
    if (!property || !IsTextureType(property->type)) return false;
    const Vector4 placement = ReadPlain<Vector4>(node);
    material.SetTextureScale(key, {placement.x, placement.y});
    material.SetTextureOffset(key, {placement.z, placement.w});
    return true;
}

// The order decides what a name means: `queue` first, then a declared property, a keyword, and at
// last a texture's placement.
void ReadEntry(Material& material, const std::string& key, const Node& node) {
    const Shader& shader = *material.GetShader();
    if (key == "queue") return material.SetQueue(node.AsInt());
    if (const PropertyDeclaration* property = shader.FindProperty(key)) return ReadProperty(material, *property, node);
    if (std::ranges::count(shader.keywords, PropertyId(key)) > 0) return material.SetKeyword(key, node.AsBool());
    if (!ReadPlacement(material, key, node)) node.Fail(fmt::format("the shader '{}' has no '{}'", shader.name, key));
}

}  // namespace

Material::Material(ShaderPtr shader) : shader(std::move(shader)) {
    // `this->` is needed: the plain name is the parameter, which the move has emptied.
    if (this->shader) name = this->shader->name;
}

MaterialPtr Material::Create(std::string_view shaderName) {
    ShaderPtr shader = Shader::Find(shaderName);
    if (!shader) Log::Error("There is no shader '{}'", shaderName);
    // Without a shader the material is still made, whereas `FromNode` fails.
    return std::make_shared<Material>(std::move(shader));
}

MaterialPtr Material::FromNode(const Node& node) {
    const Node& shaderName = node.At("shader");
    const auto material = std::make_shared<Material>(Shader::Find(shaderName.AsText()));
    // Has to come before the loop, since `ReadEntry` dereferences the shader.
    if (!material->shader) shaderName.Fail(fmt::format("there is no shader '{}'", shaderName.AsText()));
    for (const auto& [key, value] : node.Entries())
        if (key != "shader") ReadEntry(*material, key, value);
    return material;
}

void Material::CopyProperties(const Material& other) {
    // Replaces the whole list, so values that only this material had are gone.
    values = other.values;
    if (!other.shader) return;
    // The other shader's defaults are written out as values, because this material's own shader
    // may declare different ones.
    for (const PropertyDeclaration& property : other.shader->properties)
        if (!Find(property.id)) values.emplace_back(property.id, property.initial);
}

void Material::SetShader(ShaderPtr value) { shader = std::move(value); }

// The argument of `value_or` is worked out even when a queue was set, so it has to allow for a
// missing shader.
int Material::Queue() const { return queue.value_or(shader ? shader->queue : DrawQueue::geometry); }

// A value kept from an earlier shader does not count if the present one lacks the property.
bool Material::HasProperty(PropertyId id) const { return shader && shader->FindProperty(id); }

// The pointer leads into `values` or into the shader, so read it before either changes.
const PropertyValue* Material::ValueOrDefault(PropertyId id) const {
    if (const PropertyValue* value = Find(id)) return value;
    const PropertyDeclaration* property = shader ? shader->FindProperty(id) : nullptr;
    return property ? &property->initial : nullptr;
}

Vector4 Material::GetVector(PropertyId id) const {
    const PropertyValue* value = ValueOrDefault(id);
    return value ? value->vector : Vector4();
}

Color Material::GetColor(PropertyId id) const {
    const Vector4 value = GetVector(id);
    return {value.x, value.y, value.z, value.w};
}

TexturePtr Material::GetTexture(PropertyId id) const {
    const PropertyValue* value = Find(id);
    return value ? value->texture : nullptr;
}

Vector2 Material::GetTextureOffset(PropertyId id) const {
    const PropertyValue* value = Find(id);
    return value ? Vector2(value->vector.z, value->vector.w) : Vector2::Zero;
}

PropertyId Material::MainColorId() {
    static const PropertyId id = "_Color";
    return id;
}

PropertyId Material::MainTextureId() {
    static const PropertyId id = "_MainTex";
    return id;
}
