/*
 * Dresses a car for the place it is shown in: body detail, materials, lamps, blob shadow, siren
 * and wheel spray. Init comes first, binding the body and, in a race, fitting the night look and
 * the shadow. OnReady then saves the materials worn by that time, and the see-through look is
 * derived from them and taken off by restoring them. A set trBody means that binding succeeded,
 * which several later steps test before they touch the model.
 */
#include "fx/CarRendering.h"

#include "account/AccountDataServices.h"
#include "account/AccountOption.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Reflection.h"
#include "fx/CarFittings.h"
#include "fx/CarLights.h"
#include "fx/Layers.h"
#include "track/CarDriving.h"
#include "track/CarPhysic.h"
#include "track/RaceContext.h"
#include "track/RaceRules.h"
#include "track/Track.h"

REGISTER_COMPONENT(CarRendering, CarLook);

namespace {

constexpr uint32_t headLightMask = 1 << Layers::Road | 1 << Layers::Fence | 1 << Layers::Decal | 1 << Layers::Car;
constexpr float spotRangeMetres = 50, spotDegrees = 50, spotIntensity = 8, spotDipDegrees = 10;
/// From the height and reach of the head lights.
constexpr Vector3 spotOffset{0, 0.5f, -0.5f};
constexpr Vector3 headGlowOffset{0, 0, 0.2f};
constexpr float sprayHeightMetres = 1;
/// How much of the ambient light a blob leaves on the road by day.
constexpr float ambientInShadow = 0.9f;

// Fittings are placed by their right-hand position: {0.6, 0.5, 2} becomes {-0.6, 0.5, 2}.
Vector3 OnLeft(Vector3 right) { return {-right.x, right.y, right.z}; }

// Falls back to the default while no account options exist.
bool IsShadowOptionOn() {
    const AccountOption* option = AccountData::Option();
    return (option ? option->getShadow() : AccountOption::DEFAULT_SHADOW) != 0;
}

}  // namespace

// Works once, even if binding fails; a second call does not try again. physic is set only through
// driving, so a car with physic has driving as well.
void CarRendering::Init() {
    if (std::exchange(alreadyInit, true)) return;
    race = RaceContext::Running();
    driving = GetComponent<CarDriving>();
    if (driving) physic = driving->physic;
    if (!BindBody()) return;
    // Seen from every side, a car faces away with half its triangles.
    for (const Ref<MeshRenderer> renderer : WheelRenderers())
        if (renderer->SharedMesh()) renderer->SharedMesh()->TestFacing();
    for (const Ref<MeshRenderer> body : {mrBodyHD, mrBodySD})
        if (body && body->SharedMesh()) body->SharedMesh()->TestFacing();

    // Outside a race only the shadows falling on the body are turned off. In a race the night
    // materials go on here, before OnReady saves what the car wears, so restoring brings back the
    // night's back light too.
    if (!race) {
        mrBodyHD->receiveShadows = false;
    } else if (physic) {
        if (race->isNight) DressForNight();
        AddShadow();
    }
}

bool CarRendering::BindBody() {
    // A car that has begun keeps its body below the drift pivot.
    const Ref<SceneObject> body = physic ? physic->body : Owner()->Find("Body");
    if (!body) return false;
    // In a race the body holds children for high and low detail. Elsewhere the body itself is the
    // detailed model, and trBodySD stays empty.
    trBodyHD = race ? body->Find("HD") : body;
    if (trBodyHD) mrBodyHD = trBodyHD->GetComponent<MeshRenderer>();
    if (!mrBodyHD) return false;

    // Set only once the detailed renderer is found, so code that has tested trBody can use
    // mrBodyHD without a test. The low detail body remains optional.
    trBody = body;
    trBodyHD->SetLayer(Layers::Car);
    if (race) trBodySD = body->Find("SD");
    if (trBodySD) {
        mrBodySD = trBodySD->GetComponent<MeshRenderer>();
        trBodySD->SetLayer(Layers::Car);
    }
    return true;
}

bool CarRendering::IsRivalGhost() const {
    return race && driving && driving->identity == CarDriving::Identity::Ghost &&
           race->Rules().replayUsage == ReplayUsage::ThirdParty;
}

// Wheels without a renderer are left out, so an index here need not be the wheel's index in
// physic.
std::vector<Ref<MeshRenderer>> CarRendering::WheelRenderers() const {
    std::vector<Ref<MeshRenderer>> renderers;
    if (!physic) return renderers;
    for (const Wheel& wheel : physic->wheels)
        if (const Ref<MeshRenderer> renderer = wheel.transform->GetComponent<MeshRenderer>())
            renderers.push_back(renderer);
    return renderers;
}

void CarRendering::OnReady() {
    // The flag is set even when there is no body, so a call before Init would use up the only run.
    if (std::exchange(ready, true) || !trBody) return;
    RefreshLOD();
    // The first wheel found stands for all: its materials are the ones put back on each wheel
    // later.
    if (const auto wheels = WheelRenderers(); !wheels.empty()) saverWheel.emplace(wheels[0]->SharedMaterials());
    if (!IsRivalGhost()) return PrepareCovers();
    // A rival's ghost wears this cover from the start and begins with its drift pivot hidden;
    // other cars only prepare their covers.
    StartCoverEffect(CoverType::InchantInfinity);
    if (physic->driftPivot) physic->driftPivot->SetActive(false);
}

void CarRendering::RefreshLOD() {
    if (!trBody) return;
    // Without a low detail body the car is always shown in full. trBodySD is found only in a race,
    // so race is set whenever the second half is reached.
    isHD = !trBodySD || (driving && race->traceCar == driving);
    // The cover lies over the body and must take the shape of the version now shown.
    if (coverBody) coverBody->SetMesh(ShownBody()->SharedMesh());
    // A see-through car wears borrowed materials, which are not the ones to come back to.
    if (!wearsGhostMaterials) {
        // Saves the materials of the body now shown. The lists made from the former ones are
        // emptied, so that PrepareGhostMaterials, which fills only an empty list, makes its own
        // anew.
        saverBody.emplace(ShownBody()->SharedMaterials());
        ghostBody.clear();
        inchantMaterials.clear();
        magmaMaterials.clear();
    }
    trBodyHD->SetActive(isHD);
    if (trBodySD) trBodySD->SetActive(!isHD);
}

// Needs RefreshLOD to have run, as the ghost materials are made from the saved body. Both bodies
// are dressed, so a change of detail while see-through doesn't bring back a solid one.
void CarRendering::WearGhostMaterials() {
    wearsGhostMaterials = true;
    PrepareGhostMaterials();
    mrBodyHD->SetSharedMaterials(ghostBody);
    if (mrBodySD) mrBodySD->SetSharedMaterials(ghostBody);
    if (!saverWheel || !physic) return;
    for (const Wheel& wheel : physic->wheels)
        if (const Ref<MeshRenderer> renderer = wheel.transform->GetComponent<MeshRenderer>())
            renderer->SetSharedMaterials(ghostWheels);
}

// Makes each list once, so turning see-through again costs nothing new. The wheels have no second
// level of detail, so RefreshLOD leaves their list alone.
void CarRendering::PrepareGhostMaterials() {
    if (ghostBody.empty()) ghostBody = ShaderReplacer::Replace("ghost", *saverBody);
    if (saverWheel && ghostWheels.empty()) ghostWheels = ShaderReplacer::Replace("ghost", *saverWheel);
}

// Does nothing unless the ghost materials are on, so it may be called at any time.
void CarRendering::RecoverMaterials() {
    if (!std::exchange(wearsGhostMaterials, false)) return;
    for (const Ref<MeshRenderer> body : {mrBodyHD, mrBodySD})
        if (body) saverBody->Recover(*body);
    if (!saverWheel || !physic) return;
    // The wheels one by one, as they are listed: a car coming back from see-through makes nothing.
    for (const Wheel& wheel : physic->wheels)
        if (const Ref<MeshRenderer> renderer = wheel.transform->GetComponent<MeshRenderer>())
            saverWheel->Recover(*renderer);
}

// Applies the car's visibility to what was fitted around it. Lamps that were never made, as by day
// or on a car that isn't a racer, are null and passed over.
void CarRendering::OnVisualSection() {
    const bool seen = driving->visualSection;
    const std::initializer_list<Ref<Component>> lights = {
        headLight,           backLightTailL,      backLightTailR,      headLightL,         headLightR,
        headLightBillboardL, headLightBillboardR, backLightBillboardL, backLightBillboardR};
    for (const Ref<Component> light : lights)
        if (light) light->SetEnabled(seen);
    if (trShadow) trShadow->SetActive(seen);
    // Does nothing on a car without sprays. False leaves the drops already in the air.
    RefreshWheelsRainy(false);
}

void CarRendering::OnActivate() {
    if (driving && trShadow) trShadow->SetActive(driving->visualSection);
}

void CarRendering::OnDeactivate() {
    // This test also holds when a parent was switched off, whereas the shadow below goes only when
    // the car itself was. Clearing the flag in the same step keeps the paint shaders from being
    // turned off twice.
    if (!Owner()->ActiveInHierarchy() && std::exchange(painting, false)) SetPaintShaders(false);
    if (!Owner()->ActiveSelf() && trShadow) trShadow->SetActive(false);
}

// Both bodies share one new back light material, copied from the detailed body's. Their slots for
// it differ, so each has its own index, and at() throws if a model lacks that slot.
void CarRendering::DressForNight() {
    const MaterialPtr backLight = Material::Create("Car/BackLightMesh");
    backLight->name = "BackLight";
    backLight->CopyProperties(*mrBodyHD->SharedMaterials().at(physic->idxMaterialBackLight));

    std::vector<Ref<MeshRenderer>> renderers = WheelRenderers();
    for (const auto& [body, slot] :
         {std::pair{mrBodyHD, physic->idxMaterialBackLight}, {mrBodySD, physic->idxMaterialBackLightSD}}) {
        if (!body) continue;
        std::vector<MaterialPtr> materials = body->SharedMaterials();
        materials.at(slot) = backLight;
        body->SetSharedMaterials(std::move(materials));
        renderers.push_back(body);
    }
    // Covers the wheels as well as the bodies, since both were gathered in the list.
    for (const Ref<MeshRenderer> renderer : renderers) renderer->castShadows = renderer->receiveShadows = false;
    if (driving->isRacer) MakeNightLights();
}

// Places a copy in the body's space, so the fitting moves with the body. The rotation is cleared
// but the template's scale is kept.
Ref<SceneObject> CarRendering::Fit(Ref<SceneObject> fitting, std::string name, Vector3 place) const {
    const Ref<SceneObject> copy = Instantiate(fitting, trBody);
    copy->SetName(std::move(name));
    copy->SetLocalPosition(place);
    copy->SetLocalRotation(Quaternion::Identity);
    return copy;
}

void CarRendering::MakeNightLights() {
    const CarFittings& fittings = *CarFittings::single;
    // The component type follows from the two references passed in, so one helper serves cones,
    // glows and tails. The place given is the right lamp's; the left one mirrors it.
    const auto fitPair = [this]<class Part>(Ref<SceneObject> fitting, const std::string& name, Vector3 place,
                                            Ref<Part>& right, Ref<Part>& left) {
        right = Fit(fitting, name + "R", place)->template GetComponent<Part>();
        left = Fit(fitting, name + "L", OnLeft(place))->template GetComponent<Part>();
    };
    const Vector3 head = physic->headLight, back = physic->backLight;
    fitPair(fittings.headLightCone, "HeadLight", head, headLightR, headLightL);
    fitPair(fittings.headLightGlow, "HeadLightBillboard", head + headGlowOffset, headLightBillboardR,
            headLightBillboardL);
    fitPair(fittings.backLightGlow, "BackLightBillboard", back, backLightBillboardR, backLightBillboardL);
    fitPair(fittings.backLightTail, "BackLightTail", back, backLightTailR, backLightTailL);
    // Puts the streaks on the flare layer, as their points are in the flare camera's space and
    // would be misplaced in the main view.
    for (const Ref<LightTail> tail : {backLightTailR, backLightTailL}) tail->Owner()->SetLayer(Layers::Flare);
}

void CarRendering::MakeHeadLight() {
    const Ref<Light> light = SceneObject::Create("HeadLight")->AddComponent<Light>();
    light->kind = LightType::Spot;
    light->range = spotRangeMetres;
    light->spotAngle = spotDegrees;
    light->intensity = spotIntensity;
    light->cullingMask = headLightMask;
    EquipHeadLight(light);
}

// Empties the giver's reference in the same step, so that the lamp belongs to one car at a time.
// If the giver had none, this car ends without one too.
void CarRendering::InheritHeadLight(Ref<CarRendering> from) { EquipHeadLight(std::exchange(from->headLight, {})); }

void CarRendering::EquipHeadLight(Ref<Light> light) {
    headLight = light;
    if (!light) return;
    SceneObject& lamp = *light->Owner();
    // Parented first, because the position and angles below are relative to the body.
    lamp.SetParent(trBody);
    // One light serves for both lamps, so it sits midway at x = 0. Head lights at height 0.6 and
    // reach 2 put it at 1.1 and 1.5, higher and further back.
    lamp.SetLocalPosition(Vector3(0, physic->headLight.y, physic->headLight.z) + spotOffset);
    lamp.SetLocalEulerAngles({spotDipDegrees, 0, 0});
}

// The blob is made outside the car's own tree, so it doesn't go inactive with the car: OnActivate,
// OnDeactivate and OnVisualSection have to switch it.
void CarRendering::AddShadow() {
    // The blob stands in for the sun's shadow: at night if shadows are wanted, and by day if they are too dear.
    if (IsShadowOptionOn() != race->isNight) return;
    trShadow = Instantiate(CarFittings::single->shadow);
    trShadow->SetName(Name() + "(Shadow)");
    const Vector3 extents = physic->bounds.Extents();
    trShadow->SetLocalScale({extents.x + SHADOW_EXPAND, 1, extents.z + SHADOW_EXPAND});

    colorShadow = Color::White;
    // An ambient channel of 0.5 gives 1 - 0.5 * 0.9 = 0.55. Alpha is set to 1 whatever the
    // subtraction left. At night the colour stays white.
    if (!race->isNight) colorShadow = (Color::White - Track::single->ambientSingle * ambientInShadow).WithAlpha(1);
    materialShadow = trShadow->GetComponent<MeshRenderer>()->OwnMaterial();
    materialShadow->SetMainColor(colorShadow);
}

void CarRendering::AddSiren() {
    if (trBody) Fit(CarFittings::single->siren, "Siren", physic->sirenPos)->SetLocalScale(Vector3::One);
}

// Makes one spray per wheel, below the drift pivot so that it swings with the car in a drift. A
// steering wheel on the right gets WFR_Rainy. The sprays keep the wheel's place along and across
// the car but share one height.
void CarRendering::MakeRainyWheels() {
    wheelsRainy.clear();
    for (const Wheel& wheel : physic->wheels) {
        const Ref<SceneObject> spray = Instantiate(CarFittings::single->wheelSpray, physic->driftPivot);
        spray->SetName(fmt::format("W{}{}_Rainy", wheel.steering ? 'F' : 'B', wheel.isRight ? 'R' : 'L'));
        spray->SetLocalRotation(Quaternion::Identity);
        spray->SetLocalPosition(wheel.transform->LocalPosition().WithY(sprayHeightMetres));
        wheelsRainy.push_back(spray->GetComponent<ParticleSystem>());
    }
}

// A spray runs only while the car touches the ground, is visible and isn't boosting. forceRemove
// also clears the particles already out, and matters only when the spray is being stopped.
void CarRendering::RefreshWheelsRainy(bool forceRemove) {
    for (const Ref<ParticleSystem> spray : wheelsRainy) {
        if (physic->isContact && driving->visualSection && !physic->isBooster) {
            spray->Play();
            continue;
        }
        if (forceRemove) spray->Clear();
        spray->Stop();
    }
}
