/*
 * Both effects draw the source into small temporary textures with the passes of one material, then
 * let `Combine` draw that result and the source together into the destination. Each makes its
 * material on the first image that needs it and keeps it, so the settings are written again for
 * every image.
 */
#include "engine/effects/ImageEffects.h"

#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/scene/Reflection.h"

namespace {

constexpr int bloomShrink = 4;
constexpr int streakShrink = 3;

// The values go to `Blit` as pass numbers, so their order has to match the shader's passes.
enum BloomPass { BrightParts, Spread, AddGlow };
enum RadialBlurPass { Streak, MixStreaks };

RenderTexturePtr Shrunk(const RenderTexture& source, int divisor) {
    // Whole-number division rounds down: a source 3 wide divided by 4 would have no width without
    // the floor of 1.
    return RenderTexture::Temporary(std::max(source.Width() / divisor, 1), std::max(source.Height() / divisor, 1));
}

/// Runs the last pass, which sees the small picture beside the source, and hands that back to the pool.
void Combine(RenderTexture& source, RenderTexturePtr small, RenderTexture& destination, Material& material, int pass) {
    static const PropertyId smallId("_SmallTex");
    material.SetTexture(smallId, std::move(small));
    Graphics::Blit(source, destination, material, pass);
    // The material outlives this call and would otherwise keep hold of the temporary texture.
    material.SetTexture(smallId, nullptr);
}

}  // namespace

REGISTER_COMPONENT(Bloom, ImageEffect);

void Bloom::Describe(Type<Bloom>& type) {
    type.Field("threshold", &Bloom::threshold).Field("intensity", &Bloom::intensity).Field("radius", &Bloom::radius);
}

void Bloom::OnImageRendered(RenderTexture& source, RenderTexture& destination) {
    static const PropertyId thresholdId("_Threshold"), intensityId("_Intensity"), reachId("_Reach");
    if (!material) material = Material::Create("Effects/Bloom");
    material->SetFloat(thresholdId, threshold);
    material->SetFloat(intensityId, intensity);
    const auto pass = [this](const Texture& from, RenderTexture& to, BloomPass which, float reachX, float reachY) {
        material->SetVector(reachId, {reachX, reachY, 0, 0});
        Graphics::Blit(from, to, *material, which);
    };

    const auto width = static_cast<float>(source.Width()), height = static_cast<float>(source.Height());
    const RenderTexturePtr glow = Shrunk(source, bloomShrink), halfway = Shrunk(source, bloomShrink);
    pass(source, *glow, BrightParts, 1 / width, 1 / height);
    // The reach is a share of the picture, so x is rescaled to cover as many pixels as y: at 1920
    // by 1080 a radius of 0.01 becomes 0.005625 across, and both come to 10.8 pixels.
    pass(*glow, *halfway, Spread, radius * height / width, 0);
    pass(*halfway, *glow, Spread, 0, radius);
    Combine(source, glow, destination, *material, AddGlow);
}

REGISTER_COMPONENT(RadialBlur, ImageEffect);

void RadialBlur::Describe(Type<RadialBlur>& type) {
    type.Field("distance", &RadialBlur::distance)
        .Field("strength", &RadialBlur::strength)
        .Field("center", &RadialBlur::center);
}

void RadialBlur::OnImageRendered(RenderTexture& source, RenderTexture& destination) {
    static const PropertyId distanceId("_Distance"), strengthId("_Strength"), centerId("_Center");
    const float sampleDistance = SampleDistance();
    // With nothing to blur the destination still needs the picture, so it gets a plain copy.
    if (sampleDistance <= 0) return Graphics::Blit(source, destination);
    if (!material) material = Material::Create("Effects/Radial Blur");
    material->SetFloat(distanceId, sampleDistance);
    material->SetFloat(strengthId, strength);
    material->SetVector(centerId, {center.x, center.y, 0, 0});

    const RenderTexturePtr streaks = Shrunk(source, streakShrink);
    Graphics::Blit(source, *streaks, *material, Streak);
    Combine(source, streaks, destination, *material, MixStreaks);
}
