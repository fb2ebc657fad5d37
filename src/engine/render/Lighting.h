#pragma once

#include <optional>

#include "engine/render/DrawList.h"
#include "engine/render/Frustum.h"
#include "engine/render/RenderTexture.h"

/// The lights as one camera sees them in one frame. It hands them to lighting.glsl as global values.
class Lighting {
public:
    /// What the sun's shadow map covers: a ball around the near part of the camera's view.
    struct ShadowView {
        Vector3 center;
        float radius = 0;
        int mapSize = 0;
        Matrix4 viewProjection;
        /// The part of the map that the camera can see a shadow in, with room for the filter: a caster outside it
        /// leaves marks that nobody reads.
        Matrix4 casterViewProjection;
        /// The same part in texels of the map: what the map is drawn in, and all that is read of it.
        PixelRect seenTexels;
    };

    explicit Lighting(const Camera& camera);

    /// The keywords that it turns on for a group: one that the sun's shadow map reaches, one in a spot light's cone.
    static const PropertyId& ShadowsKeyword();
    static const PropertyId& SpotKeyword();

    const std::optional<ShadowView>& Shadows() const { return shadows; }
    bool CastsShadow(const Renderer& renderer) const;
    /// How a renderer with these bounds is lit and sorted.
    DrawGroup GroupOf(const Renderer& renderer, const Bounds& bounds) const;

    /// Sets what holds for the whole camera. With no map, nothing is shadowed.
    void Publish(RenderTexturePtr shadowMap);
    /// Sets what differs from group to group.
    void Publish(const DrawGroup& group) const;
    /// Gives the shadow map back.
    void Withdraw();

private:
    ShadowView FitShadows() const;
    /// Of the camera's view up to the shadow distance: where it lies across the sun's view.
    Rect SeenAcrossTheSun(const Matrix4& sunView, float reach) const;
    float NearestDepth(const Bounds& bounds) const;
    void PublishFog() const;
    void PublishSpot() const;

    const Camera& camera;
    const Light* sun;
    const Light* spot;
    Vector3 eye;
    Vector3 forward;
    std::optional<Frustum> spotCone;
    std::optional<ShadowView> shadows;
    bool hasShadowMap = false;
};
