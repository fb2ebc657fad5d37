/*
 * Cuts sprites out of textures: a scene node is read and checked against its texture, and the part
 * is mapped to texture coordinates or traced for a tight outline. For the outline, one scan finds
 * how far the opaque texels reach in each direction, and neighbouring limits are crossed to give
 * the corners.
 */
#include "engine/canvas/Sprite.h"

#include "engine/render/Texture.h"
#include "engine/scene/Reflection.h"

namespace {

/// The hull touches the picture from this many directions; 24 takes in the sides of hexagons and diamonds.
constexpr int HullSides = 24;

Vector2 HullDirection(int side) {
    // Negative, so that the sides follow each other clockwise with y upwards.
    const float angle = -2 * Math::Pi * side / HullSides;
    return {std::cos(angle), std::sin(angle)};
}

/// How far the opaque texels reach in each direction, from the corner of `texels`.
std::array<float, HullSides> Reaches(const Bitmap& pixels, const Rect& texels) {
    std::array<float, HullSides> reaches;
    reaches.fill(-Math::Infinity);
    const auto isOpaque = [&](int x, int y) {
        return x >= 0 && x < texels.width && pixels.Pixel(texels.x + x, texels.y + y).a >= 0.5f;
    };
    for (int y = 0; y < texels.height; ++y) {
        for (int x = 0; x < texels.width; ++x) {
            // A texel between two opaque neighbours cannot reach farther than both of them in any
            // direction, so only the ends of each opaque stretch are measured.
            if (!isOpaque(x, y) || (isOpaque(x - 1, y) && isOpaque(x + 1, y))) continue;
            const Vector2 centre(x + 0.5f, y + 0.5f);
            for (int side = 0; side < HullSides; ++side)
                reaches[side] = std::max(reaches[side], Vector2::Dot(HullDirection(side), centre) + 0.5f);
        }
    }
    return reaches;
}

}  // namespace

Sprite::Sprite(TexturePtr texture, Rect texels, Border border, float texelsPerUnit)
    : texture(std::move(texture)), texels(texels), border(border), texelsPerUnit(texelsPerUnit) {}

std::shared_ptr<Sprite> Sprite::FromNode(const Node& node, TexturePtr texture) {
    if (!texture) node.Fail("the sprite's texture is missing");
    Rect texels = ReadValue<Rect>(node.At("rect"));
    // The node counts y from the top, the texels from the bottom: in a texture 64 high, y 10 with
    // height 20 becomes 64 - 30 = 34.
    texels.y = texture->Height() - texels.Max().y;
    const bool isInside = texels.x >= 0 && texels.y >= 0 && texels.width > 0 && texels.height > 0 &&
                          texels.Max().x <= texture->Width() && texels.Max().y <= texture->Height();
    if (!isInside) node.Fail("the sprite lies outside its texture");

    const Vector4 edges = node.Find("border") ? ReadValue<Vector4>(node.At("border")) : Vector4();
    const float scale = node.Find("scale") ? node.At("scale").AsFloat() : 1;
    // Written this way round, the test turns away NaN as well.
    if (!(scale > 0)) node.Fail("the sprite's scale must be above 0");
    return std::make_shared<Sprite>(std::move(texture), texels, Border{edges.x, edges.y, edges.z, edges.w}, scale);
}

Rect Sprite::Uv() const {
    const Vector2 texel(1.f / texture->Width(), 1.f / texture->Height());
    return Rect::FromCorners(Vector2::Scale(texels.Min(), texel), Vector2::Scale(texels.Max(), texel));
}

const std::vector<Vector2>& Sprite::Hull() const {
    if (!hull.empty()) return hull;
    const auto reaches = Reaches(texture->Pixels(), texels);
    // With nothing opaque the reaches are still minus infinity. A single point stands for that, as
    // an empty list means not worked out yet.
    if (!std::isfinite(reaches[0])) return hull = {Vector2::Zero};
    for (int side = 0; side < HullSides; ++side) {
        const int next = (side + 1) % HullSides;
        const Vector2 a = HullDirection(side), b = HullDirection(next);
        // The point where the limits of both directions cross, by Cramer's rule. They are 15
        // degrees apart, so the divisor is never 0.
        const Vector2 corner =
            Vector2(reaches[side] * b.y - reaches[next] * a.y, reaches[next] * a.x - reaches[side] * b.x) /
            (a.x * b.y - a.y * b.x);
        hull.emplace_back(corner.x / texels.width, corner.y / texels.height);
    }
    return hull;
}
