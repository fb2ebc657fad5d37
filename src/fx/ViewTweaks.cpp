/*
 * Holds three separate view effects: a colour filter over a camera's picture, a tint of the sky,
 * and a shift of camera projections. The first two are driven from outside through the operations
 * they register, while the shift is applied once on creation.
 */
#include "fx/ViewTweaks.h"

#include "engine/render/Environment.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/scene/Reflection.h"

REGISTER_COMPONENT(Saturation, Component);
REGISTER_COMPONENT(SkyboxColor, Component);
REGISTER_COMPONENT(ModifyProjection, Component);

namespace {

/// What each of red, green and blue is mixed from.
struct ColorMatrix {
    Color red, green, blue;
};
constexpr ColorMatrix sepia{{0.393f, 0.769f, 0.189f}, {0.349f, 0.686f, 0.168f}, {0.272f, 0.534f, 0.131f}};
// The rows add up to 0.55, 0.75 and 0.9, so red is dimmed most and blue least.
constexpr ColorMatrix dusk{{0.25f, 0.15f, 0.15f}, {0.15f, 0.35f, 0.25f}, {0.15f, 0.3f, 0.45f}};

}  // namespace

void Saturation::Describe(Type<Saturation>& type) {
    type.Field("shader", &Saturation::shader);
    type.Operation("StartSaturation", &Saturation::StartSaturation).Operation("Stop", &Saturation::Stop);
}

void Saturation::OnBegin() {
    // A material here means StartSaturation came first, and switching off now would undo it.
    if (mat) return;
    mat = std::make_shared<Material>(shader);
    SetEnabled(false);
}

void Saturation::StartSaturation(bool isBlue) {
    if (!mat) mat = std::make_shared<Material>(shader);
    SetEnabled(true);
    const ColorMatrix& matrix = isBlue ? dusk : sepia;
    mat->SetColor("_ColorR", matrix.red);
    mat->SetColor("_ColorG", matrix.green);
    mat->SetColor("_ColorB", matrix.blue);
}

void Saturation::OnImageRendered(RenderTexture& source, RenderTexture& destination) {
    // The source is the renderer's own, which other effects sample between its pixels.
    const TextureFilter usual = source.Options().filter;
    // Point sampling is wanted for this copy only, so the former filter is put back afterwards.
    source.SetFilter(TextureFilter::Point);
    Graphics::Blit(source, destination, *mat);
    source.SetFilter(usual);
}

void SkyboxColor::Describe(Type<SkyboxColor>& type) {
    type.Field("start", &SkyboxColor::start).Field("end", &SkyboxColor::end);
    type.Operation("SetRate", &SkyboxColor::SetRate);
}

void SkyboxColor::OnCreate() {
    // The reference is to the environment's own slot, so the scene and this component share the
    // one copy and the original material keeps its colour. Without a sky, SetRate does nothing.
    if (MaterialPtr& sky = Environment::Current().sky) sky = skybox = sky->Copy();
}

void SkyboxColor::SetRate(float rate) {
    if (skybox) skybox->SetMainColor(Color::Lerp(start, end, rate));
}

void ModifyProjection::Describe(Type<ModifyProjection>& type) {
    type.Field("moveProject", &ModifyProjection::moveProject).Field("cameras", &ModifyProjection::cameras);
}

void ModifyProjection::OnCreate() {
    const Matrix4 shift = Matrix4::Compose(Vector3(moveProject), Quaternion::Identity, Vector3::One);
    // The shift is multiplied in after the projection, so it moves the finished picture whatever
    // the depth: 0.5 is a quarter of the view's width.
    for (const Ref<Camera> camera : cameras) camera->SetProjection(shift * camera->Projection());
}
