#pragma once

#include <array>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/math/Color.h"
#include "engine/math/Shapes.h"
#include "engine/render/Forward.h"
#include "engine/scene/Component.h"

class TrackBuilder;

/// One of the ground's three textures.
struct TexCouple {
    TexturePtr basic;
    TexturePtr normal;
    Vector2 scaling = Vector2::One;
};

NAMED_ENUM(BrushType, int32_t, Convexly, Concavely, Flatten, Texture1, Texture2, Texture3, Transparent, ShadowCast,
           Position);
NAMED_ENUM(BrushHardness, int32_t, VeryHard, Hard, Smooth, VerySmooth);
/// The ground textures that a triangle needs: R, G and B are the first, second and third, and A is transparency.
NAMED_ENUM(MaterialType, int32_t, None = -1, R, G, B, RG, RB, GB, RGB, RA, GA, BA, RGA, RBA, GBA, RGBA, Max);

/// The settings of the tool that shapes and paints the ground, and the ground's materials. It sits on the builder's
/// child "Brush".
class TrackBrush : public Component {
public:
    static constexpr int MAX_SIZE = 48;
    /// How far a colour stroke fades out beyond the brush, in radii.
    static constexpr std::array<float, 4> OVER_BY_HARDNESS{0.1f, 0.5f, 1, 2};

    MaterialPtr GetMaterial(MaterialType type);
    /// Of the material that the ground shows while it is edited.
    void ChangeShader(std::string_view shader);
    void SetScaling(int idx, float val);
    void SetShiness(float value);
    void SetShinessColor(Color color);

    Ref<TrackBuilder> owner;
    std::array<TexCouple, 3> texs;
    std::vector<Vector3> cursor;  ///< Its first point is the centre of the stroke.
    int brushRadius = 4;
    BrushType brushType = BrushType::Texture1;
    BrushHardness hardness = BrushHardness::Smooth;
    /// Makes the transparency and shadow brushes take back what they paint.
    bool controlKey = false;

private:
    void _CreateMaterial();
    void _RefreshMaterial();

    std::vector<MaterialPtr> cachedMaterial;
};

/// A flat picture on the ground: a marking or a stain.
class TrackDecal : public Component {
public:
    /// Unless forced, only when `uv` has changed.
    void Build(bool force);

    Rect uv{0, 0, 1, 1};
    float aspect = 1;

private:
    Rect builtin{0, 0, 1, 1};
};
