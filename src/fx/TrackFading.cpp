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
    for (const MaterialPtr& material : GetComponent<Renderer>()->OwnMaterials()) {
        const bool isGlow = material->GetShader() == Shader::Find("Track/Night (Glow)");
        const bool hasColor = !isGlow && material->HasProperty(Material::MainColorId());
        surfaces.push_back(
            {material, hasColor ? material->MainColor() : Color::White, material->GetShader(),
             Shader::Find(isGlow ? "Track/Night (GlowAlpha)" : "Legacy Shaders/Bumped Specular (Fading)")});
    }
}

void TrackFading::OnVisible() {
    isFading = true;
    if (!routine.IsRunning()) routine = Start(FadeWhileVisible());
}

Routine TrackFading::FadeWhileVisible() {
    if (surfaces.empty()) PrepareSurfaces();
    bool isFar = false;
    while (isFading) {
        if (const Ref<Camera> camera = Camera::Main()) {
            const SceneObject& eye = *camera->Owner();
            const float depth = std::abs(Vector3::Dot(Owner()->Position() - eye.Position(), eye.Forward()));
            if (std::exchange(isFar, depth > MIN) != (depth > MIN)) UseShaders(isFar);
            if (isFar)
                for (const Surface& surface : surfaces)
                    surface.material->SetMainColor(surface.color.WithAlpha((MAX - depth) / (MAX - MIN)));
        }
        co_await NextFrame();
    }
    UseShaders(false);
}

void TrackFading::UseShaders(bool fading) {
    for (const Surface& surface : surfaces)
        surface.material->SetShader(fading ? surface.fadingShader : surface.originShader);
}
