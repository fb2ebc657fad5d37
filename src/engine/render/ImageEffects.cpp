#include "engine/render/ImageEffects.h"

#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Painter.h"
#include "engine/scene/Reflection.h"

namespace {

/// The passes of both effects' shaders.
enum Pass { ShrinkPass, BlurPass, CombinePass };

constexpr int shrinkFactor = 4;

const PropertyId stepId = "_Step", thresholdId = "_Threshold", intensityId = "_Intensity", focusId = "_Focus";

/// How the shrinking pass reads the picture: sampled, or halved by a copy first, which the window allows too.
enum class Reading { Sampled, Copied };

/// Into the mean of each 4 x 4 pixels.
void Shrink(const RenderTexture& source, RenderTexture& small, Material& material, Reading reading) {
    if (reading == Reading::Sampled) {
        material.SetVector(stepId, {1.f / source.Width(), 1.f / source.Height(), 0, 0});
        return Graphics::Blit(source, small, material, ShrinkPass);
    }
    // The copy holds the mean of each 2 x 2, and the pass samples the middles of 2 x 2 of those.
    const RenderTexturePtr half = RenderTexture::Temporary(small.Width() * 2, small.Height() * 2);
    Painter::Copy(source, source.Whole(), *half);
    material.SetVector(stepId, {0.5f / half->Width(), 0.5f / half->Height(), 0, 0});
    Graphics::Blit(*half, small, material, ShrinkPass);
}

RenderTexturePtr SmallBlurredCopy(const RenderTexture& source, Material& material, float radius, Reading reading) {
    RenderTexturePtr small = RenderTexture::Temporary(source.Width() / shrinkFactor, source.Height() / shrinkFactor);
    const RenderTexturePtr between = RenderTexture::Temporary(small->Width(), small->Height());
    Shrink(source, *small, material, reading);
    material.SetVector(stepId, {radius * source.Height() / source.Width(), 0, 0, 0});
    Graphics::Blit(*small, *between, material, BlurPass);
    material.SetVector(stepId, {0, radius, 0, 0});
    Graphics::Blit(*between, *small, material, BlurPass);
    return small;
}

/// The combining pass blends over the picture, which is cheaper than sampling both pictures. `destination` may be
/// `source` itself, or else holds a plain copy of it.
void Combine(const RenderTexture& source, RenderTexture& destination, Material& material, float radius, bool copy,
             Reading reading) {
    const RenderTexturePtr blurred = SmallBlurredCopy(source, material, radius, reading);
    if (copy) Graphics::Blit(source, destination);
    Graphics::Blit(*blurred, destination, material, CombinePass);
}

}  // namespace

REGISTER_COMPONENT(Bloom, ImageEffect);
REGISTER_COMPONENT(DepthOfField, ImageEffect);

void Bloom::Describe(Type<Bloom>& type) {
    type.Field("threshold", &Bloom::threshold).Field("intensity", &Bloom::intensity).Field("radius", &Bloom::radius);
    type.Operation("SetEnabled", &Bloom::SetEnabled);
}

void Bloom::OnImageRendered(RenderTexture& source, RenderTexture& destination) { Glow(source, destination, true); }

bool Bloom::DrawOver(const RenderTexture& picture, RenderTexture& target) {
    Glow(picture, target, false);
    return true;
}

void Bloom::Glow(const RenderTexture& source, RenderTexture& destination, bool copy) {
    if (!material) material = Material::Create("Engine/Bloom");
    material->SetFloat(thresholdId, threshold);
    material->SetFloat(intensityId, intensity);
    Combine(source, destination, *material, radius, copy, Reading::Copied);
}

void DepthOfField::Describe(Type<DepthOfField>& type) {
    type.Field("focalDistance", &DepthOfField::focalDistance)
        .Field("aperture", &DepthOfField::aperture)
        .Field("radius", &DepthOfField::radius);
}

void DepthOfField::OnImageRendered(RenderTexture& source, RenderTexture& destination) {
    Blur(source, destination, true);
}

bool DepthOfField::DrawOver(const RenderTexture& picture, RenderTexture& target) {
    Blur(picture, target, false);
    return true;
}

void DepthOfField::Blur(const RenderTexture& source, RenderTexture& destination, bool copy) {
    if (!material) material = Material::Create("Engine/Depth of Field");
    const Ref<Camera> camera = GetComponent<Camera>();
    material->SetVector(focusId, {focalDistance / camera->nearClip, focalDistance / camera->farClip, aperture, 0});
    Combine(source, destination, *material, radius, copy, Reading::Sampled);
}
