/*
 * Fades a car by putting ghost materials on its own meshes and blending slightly larger copies
 * over them. The copies are made once, by Prepare ahead of time or else by the first activation
 * that can, and are then just shown and hidden. SetAlpha writes to the copies' materials and to
 * the car's shadow.
 */
#include "fx/CarTransparent.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Reflection.h"
#include "fx/CarRendering.h"
#include "track/CarPhysic.h"

REGISTER_COMPONENT(CarTransparent, CarFade);

namespace {

/// Just outside the surface that fills the depth buffer.
constexpr float copyScale = 1.002f;

Ref<SceneObject> MakeCopy(const MeshRenderer& source, Ref<SceneObject> parent, std::vector<MaterialPtr> materials) {
    const Ref<SceneObject> copy = SceneObject::Create("Transparent", parent);
    copy->SetLayer(source.Owner()->Layer());
    copy->SetLocalScale(Vector3::One * copyScale);
    const Ref<MeshRenderer> renderer = copy->AddComponent<MeshRenderer>();
    renderer->SetMesh(source.SharedMesh());
    renderer->SetSharedMaterials(std::move(materials));
    return copy;
}

}  // namespace

void CarTransparent::OnActivate() {
    if (!render) render = GetComponent<CarRendering>();
    // Without saverBody there is nothing to copy from yet; objAlpha then stays empty and SetAlpha
    // tries again.
    if (!render || !render->saverBody) return;
    if (!objAlpha) MakeCopies();
    ShowCopies(true);
    render->WearGhostMaterials();
}

void CarTransparent::Prepare() {
    if (!render) render = GetComponent<CarRendering>();
    if (!render || !render->saverBody || objAlpha) return;
    MakeCopies();
    ShowCopies(IsActiveAndEnabled());
    render->PrepareGhostMaterials();
}

void CarTransparent::OnDeactivate() {
    // An empty objAlpha means that no activation got through, so there is nothing to give back.
    if (!objAlpha) return;
    if (render) render->RecoverMaterials();
    ShowCopies(false);
}

void CarTransparent::MakeCopies() {
    adjust = ShaderReplacer::ReplaceCopyProperties("transparent", *render->saverBody);
    objAlpha = MakeCopy(*render->ShownBody(), render->trBody, adjust);
    if (render->saverWheel) {
        const auto forWheels = ShaderReplacer::ReplaceCopyProperties("transparent", *render->saverWheel);
        // The wheels' copies share one list, so adjust needs it just once.
        adjust.insert(adjust.end(), forWheels.begin(), forWheels.end());
        for (const Wheel& wheel : render->physic->wheels)
            if (const Ref<MeshRenderer> source = wheel.transform->GetComponent<MeshRenderer>())
                objWheelAlpha.push_back(MakeCopy(*source, wheel.transform, forWheels));
    }
    // Runs when adjust is complete, because SetAlpha pairs the two by index.
    for (const MaterialPtr& material : adjust) origin.push_back(material->MainColor());
}

void CarTransparent::ShowCopies(bool show) {
    objAlpha->SetActive(show);
    for (const Ref<SceneObject> wheel : objWheelAlpha)
        if (wheel) wheel->SetActive(show);
}

void CarTransparent::SetAlpha(float alpha) {
    // A car can be asked to fade before the race has made its look ready.
    if (!objAlpha && IsActiveAndEnabled()) OnActivate();
    // Starts from the stored colour and replaces its alpha, so calls do not add up: (0.8, 0.4, 0,
    // 1) at 0.3 becomes (0.8, 0.4, 0, 0.3).
    for (size_t i = 0; i < adjust.size(); ++i) adjust[i]->SetMainColor(origin[i].WithAlpha(alpha));
    if (render && render->materialShadow)
        render->materialShadow->SetMainColor(Color::LerpUnclamped(Color::Black, render->colorShadow, alpha));
}

namespace {

const bool hooked =
    (CarFade::addTo = [](SceneObject& car) -> Ref<CarFade> { return car.AddComponent<CarTransparent>(); }, true);

}  // namespace
