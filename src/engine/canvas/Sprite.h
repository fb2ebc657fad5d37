#pragma once

#include <vector>

#include "engine/math/Shapes.h"
#include "engine/render/Forward.h"
#include "engine/scene/Asset.h"

class Node;

/// A part of a texture, with the borders that a sliced image does not stretch.
class Sprite : public Asset {
public:
    static constexpr std::string_view Kind = "sprite";

    /// In texels.
    struct Border {
        float left = 0, top = 0, right = 0, bottom = 0;
    };

    /// `texels` counts from the texture's bottom left.
    Sprite(TexturePtr texture, Rect texels, Border border, float texelsPerUnit);

    /// Reads `{texture: Name, rect: [x, y, width, height], border: [l, t, r, b], scale: 2}`, with y from the top,
    /// given the texture that it names. Throws `SourceError`.
    static std::shared_ptr<Sprite> FromNode(const Node& node, TexturePtr texture);

    const TexturePtr& GetTexture() const { return texture; }
    const Rect& Texels() const { return texels; }
    const Border& GetBorder() const { return border; }
    float TexelsPerUnit() const { return texelsPerUnit; }
    /// In canvas units.
    Vector2 Size() const { return texels.Size() / texelsPerUnit; }
    Rect Uv() const;
    /// A convex, clockwise outline round what is opaque, in fractions of the size.
    const std::vector<Vector2>& Hull() const;

private:
    TexturePtr texture;
    Rect texels;
    Border border;
    float texelsPerUnit = 1;
    mutable std::vector<Vector2> hull;
};

using SpritePtr = std::shared_ptr<Sprite>;
