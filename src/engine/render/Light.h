#pragma once

#include "engine/core/Enum.h"
#include "engine/math/Color.h"
#include "engine/render/LayerMask.h"
#include "engine/scene/Component.h"

NAMED_ENUM(LightType, uint8_t, Sun, Spot);
NAMED_ENUM(ShadowResolution, uint8_t, Low, Medium, High);

/// Shines along its object's forward axis on the layers of its culling mask. Each camera uses the brightest enabled
/// sun and the brightest enabled spot light that reach one of its layers. Only a sun casts shadows.
class Light : public Component {
public:
    static void Describe(Type<Light>& type);

    /// Null when no enabled light of that kind shines on any of those layers.
    static const Light* Brightest(LightType kind, LayerMask layers);

    bool Reaches(int layer) const { return cullingMask.Has(layer); }

    LightType kind = LightType::Sun;
    Color color{1, 1, 1, 1};
    float intensity = 1;
    LayerMask cullingMask;
    float range = 10;      ///< of a spot light, in metres
    float spotAngle = 30;  ///< the cone's full width, in degrees
    bool shadows = false;
    float shadowStrength = 1;
    float shadowBias = 0.5f;  ///< in texels of the shadow map
    ShadowResolution shadowResolution = ShadowResolution::Medium;

private:
    void OnActivate() override;
    void OnDeactivate() override;
};
