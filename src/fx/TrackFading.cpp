/*
 * Beyond a set depth the piece's materials take a fading shader, and their alpha falls with depth.
 * The draw callbacks set flags, the tick steps the fade while the piece is seen, and the first
 * tick after it leaves sight restores the shaders. The recorded surfaces hold the colours and
 * shaders to start from, so they must be filled before the first step.
 */
#include "fx/TrackFading.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/scene/Reflection.h"

namespace {

/// The depths, in metres, between which the scenery fades out.
constexpr float MIN = 160, MAX = 185;

}  // namespace

REGISTER_COMPONENT(TrackFading, Component);

void TrackFading::PrepareSurfaces() {
    // Recorded once, while the materials still have their original shaders.
    if (!surfaces.empty()) return;
    for (const MaterialPtr& material : GetComponent<Renderer>()->OwnMaterials()) {
        const bool isGlow = material->GetShader() == Shader::Find("Track/Night (Glow)");
        const bool hasColor = !isGlow && material->HasProperty(Material::MainColorId());
        surfaces.push_back(
            {material, hasColor ? material->MainColor() : Color::White, material->GetShader(),
             Shader::Find(isGlow ? "Track/Night (GlowAlpha)" : "Legacy Shaders/Bumped Specular (Fading)")});
    }
}

// The first step comes at once, so that a piece first seen beyond the fading depth is never drawn whole.
void TrackFading::OnVisible() {
    isFading = true;
    // A piece seen again before the tick has ended the last sighting simply goes on.
    if (std::exchange(isStepping, true)) return;
    PrepareSurfaces();
    // Matches the original shaders, which the tick gave back.
    isFar = false;
    FadeStep();
}

void TrackFading::Tick() {
    if (!isStepping) return;
    if (isFading) return FadeStep();
    isStepping = false;
    UseShaders(false);
}

void TrackFading::FadeStep() {
    const Ref<Camera> camera = Camera::Main();
    if (!camera) return;
    const SceneObject& eye = *camera->Owner();
    const float depth = std::abs(Vector3::Dot(Owner()->Position() - eye.Position(), eye.Forward()));
    // Shaders are switched only when the depth crosses 160 m, not on each step.
    if (std::exchange(isFar, depth > MIN) != (depth > MIN)) UseShaders(isFar);
    // At 170 m the alpha is 15 / 25 = 0.6.
    if (isFar)
        for (const Surface& surface : surfaces)
            surface.material->SetMainColor(surface.color.WithAlpha((MAX - depth) / (MAX - MIN)));
}

void TrackFading::UseShaders(bool fading) {
    for (const Surface& surface : surfaces)
        surface.material->SetShader(fading ? surface.fadingShader : surface.originShader);
}
