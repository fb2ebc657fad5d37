/*
 * Blurs the picture into a small temporary texture, then blends that over the full-size target,
 * with both passes taken from one material. OnImageRendered copies the picture across before it
 * calls DrawOver, because DrawOver adds only the streaks to what the target already holds.
 */
#include "engine/effects/RadialBlur.h"

#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/scene/Reflection.h"

namespace {

/// The streaks are soft anyway, and a ninth of the pixels is what software GL can afford.
constexpr int streakShrink = 3;

// These values go to Blit as pass numbers, so their order has to match the passes of the shader.
enum Pass { Streak, BlendOver };

const PropertyId distanceId = "_Distance", strengthId = "_Strength", centerId = "_Center";

}  // namespace

REGISTER_COMPONENT(RadialBlur, ImageEffect);

void RadialBlur::Describe(Type<RadialBlur>& type) {
    type.Field("distance", &RadialBlur::distance)
        .Field("strength", &RadialBlur::strength)
        .Field("center", &RadialBlur::center)
        .Operation("SetEnabled", &RadialBlur::SetEnabled);
}

void RadialBlur::OnImageRendered(RenderTexture& source, RenderTexture& destination) {
    Graphics::Blit(source, destination);
    DrawOver(source, destination);
}

bool RadialBlur::DrawOver(const RenderTexture& source, RenderTexture& destination) {
    const float sampleDistance = SampleDistance();
    if (sampleDistance <= 0) return true;
    if (!material) material = Material::Create("Effects/Radial Blur");
    material->SetFloat(distanceId, sampleDistance);
    material->SetFloat(strengthId, strength);
    material->SetVector(centerId, {center.x, center.y, 0, 0});

    // The division drops the remainder, so 1280 x 720 becomes 426 x 240. A side under 3 pixels
    // would come out as 0, hence the lower limit of 1.
    const RenderTexturePtr streaks = RenderTexture::Temporary(std::max(source.Width() / streakShrink, 1),
                                                              std::max(source.Height() / streakShrink, 1));
    Graphics::Blit(source, *streaks, *material, Streak);
    Graphics::Blit(*streaks, destination, *material, BlendOver);
    return true;
}
