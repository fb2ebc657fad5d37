#pragma once

#include <optional>

#include "engine/render/Properties.h"
#include "engine/scene/Asset.h"

class Node;

/// Materials are drawn in the order of these numbers.
namespace DrawQueue {
constexpr int background = 1000;
constexpr int geometry = 2000;
constexpr int alphaTest = 2450;
constexpr int lastOpaque = 2500;  ///< up to here: near to far, with shadows, before the sky. After it: far to near.
constexpr int transparent = 3000;
constexpr int overlay = 4000;
}  // namespace DrawQueue

/// A shader and values for it. The values are kept by name, so they survive a change of shader.
class Material : public Asset, public PropertySet {
public:
    static constexpr std::string_view Kind = "material";

    /// Named after the shader. With no shader it draws nothing.
    explicit Material(ShaderPtr shader);

    /// Logs an error when no shader has that name.
    static MaterialPtr Create(std::string_view shaderName);
    /// Reads `{shader: Lit, queue: 2001, _Color: "#ff8000", _MainTex: Road, _MainTex_ST: [4, 4, 0, 0], KEYWORD: true}`.
    /// Textures are assets. Throws `SourceError` on a shader, property or texture that does not exist.
    static MaterialPtr FromNode(const Node& node);

    MaterialPtr Copy() const { return std::make_shared<Material>(*this); }
    /// Takes every value of `other`, with its shader's defaults, but neither its shader nor its queue.
    void CopyProperties(const Material& other);

    const ShaderPtr& GetShader() const { return shader; }
    void SetShader(ShaderPtr value);
    /// The shader's, unless one was set.
    int Queue() const;
    void SetQueue(int value) { queue = value; }

    /// Whether the shader declares it.
    bool HasProperty(PropertyId id) const;
    /// The material's value, else the shader's default, else zero.
    Vector4 GetVector(PropertyId id) const;
    float GetFloat(PropertyId id) const { return GetVector(id).x; }
    Color GetColor(PropertyId id) const;
    TexturePtr GetTexture(PropertyId id) const;
    /// There for tests.
    Vector2 GetTextureOffset(PropertyId id) const;

    static PropertyId MainColorId();    ///< "_Color"
    static PropertyId MainTextureId();  ///< "_MainTex"
    Color MainColor() const { return GetColor(MainColorId()); }
    void SetMainColor(Color color) { SetColor(MainColorId(), color); }
    TexturePtr MainTexture() const { return GetTexture(MainTextureId()); }
    void SetMainTexture(TexturePtr texture) { SetTexture(MainTextureId(), std::move(texture)); }

private:
    const PropertyValue* ValueOrDefault(PropertyId id) const;

    ShaderPtr shader;
    std::optional<int> queue;
};
