#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4.h"
#include "engine/render/Forward.h"

/// The name of a shader property or keyword, as a small number. Keep one in a constant where it is used every frame.
class PropertyId {
public:
    PropertyId(std::string_view name);
    PropertyId(const char* name) : PropertyId(std::string_view(name)) {}
    PropertyId(const std::string& name) : PropertyId(std::string_view(name)) {}

    const std::string& Name() const;
    bool operator==(const PropertyId&) const = default;

private:
    uint32_t index;
};

/// A float (in x), vector or colour; or a texture, with its scale in xy and its offset in zw.
struct PropertyValue {
    static PropertyValue NoTexture() { return {.vector = {1, 1, 0, 0}, .isTexture = true}; }

    /// A keyword is on while the property of its name holds a texture or a number other than 0.
    bool IsOn() const { return isTexture ? texture != nullptr : vector.x != 0; }

    Vector4 vector;
    TexturePtr texture;
    bool isTexture = false;
};

/// Named values for shaders.
class PropertySet {
public:
    void SetFloat(PropertyId id, float value) { SetVector(id, {value, 0, 0, 0}); }
    void SetVector(PropertyId id, Vector4 value) { Slot(id).vector = value; }
    void SetColor(PropertyId id, Color value) { SetVector(id, {value.r, value.g, value.b, value.a}); }
    void SetKeyword(PropertyId id, bool on) { SetFloat(id, on ? 1.f : 0.f); }
    void SetTexture(PropertyId id, TexturePtr texture) { TextureSlot(id).texture = std::move(texture); }
    void SetTextureScale(PropertyId id, Vector2 scale);
    void SetTextureOffset(PropertyId id, Vector2 offset);

    /// Null when the property was never set.
    const PropertyValue* Find(PropertyId id) const {
        for (const auto& [key, value] : values)
            if (key == id) return &value;
        return nullptr;
    }

protected:
    std::vector<std::pair<PropertyId, PropertyValue>> values;

private:
    PropertyValue& Slot(PropertyId id);
    PropertyValue& TextureSlot(PropertyId id);
};

/// Values that every shader sees unless its material has its own.
PropertySet& ShaderGlobals();
