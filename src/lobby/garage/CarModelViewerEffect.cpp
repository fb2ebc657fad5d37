// The result of an over-limit or an evolution on the garage's car: glowing copies of it pulse, particles stream off its
// body, it turns to face the player, and a message box says how it went.

#include "data/Data.h"
#include "data/DictCar.h"
#include "data/GarageOdds.h"
#include "data/STR.h"
#include "data/VDictStaticInfo.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "fx/CarRendering.h"
#include "lobby/PageMain.h"
#include "lobby/garage/CarModelViewer.h"
#include "startup/AssetMgr.h"
#include "startup/Audio.h"
#include "ui/Any.h"
#include "ui/PageMgr.h"
#include "ui/PageMsgBox.h"
#include "wire/MathV.h"

using namespace Tolvenmark;

namespace {

constexpr float SuccessVolume = 1.5f, FailureVolume = 1, ExplosionVolume = 1.5f;
constexpr float TurnPitch = -1.5f, TurnYaw = 153;
constexpr float PitchSmoothSeconds = 0.5f, YawSmoothSeconds = 0.25f;
// Emitters whose object name ends like this take the car's body as their source, so renaming one
// in a template cuts it off from the car.
constexpr std::string_view MeshEmitterSuffix = "(Mesh)";
constexpr const char* BodyName = "Body";

constexpr Color FromBytes(int r, int g, int b) { return {r / 255.f, g / 255.f, b / 255.f, 1}; }

// Entry 0 for an over-limit, which glows orange; entry 1 for an evolution, which glows blue.
constexpr std::array INCHANT_COLOR{FromBytes(255, 37, 0), FromBytes(0, 37, 255)};
constexpr std::array GLOW_A_COLOR{FromBytes(255, 148, 0), FromBytes(0, 148, 255)};
constexpr std::array GLOW_B_COLOR{FromBytes(188, 62, 0), FromBytes(0, 62, 188)};
constexpr std::array GLOW_C_COLOR{FromBytes(111, 25, 0), FromBytes(0, 25, 111)};
constexpr Color INCHANT_BRIGHT = FromBytes(255, 255, 255);

/// Turns by the shorter way round.
float SmoothDampAngle(float current, float target, float& velocity, float smoothSeconds, float deltaSeconds) {
    // The target is restated as the nearest equal angle: from -165 to 153 the difference is -42,
    // not 318, so the turn runs to -207. The caller keeps the velocity from frame to frame, or the
    // motion would lose its smoothness.
    return Math::SmoothDamp(current, current + Math::DeltaAngle(current, target), velocity, smoothSeconds,
                            deltaSeconds);
}

void SetMainPageInput(bool on) {
    const auto main = Page::Obj<PageMain>();
    // The effect calls this every frame, so it acts only on a real change, and does nothing when
    // there is no main page.
    if (main && main->raycaster.enabled() != on) main->raycaster.SetRaycaster(on);
}

std::string ResultMessage(const VCarInfo* mainCar, const VCarInfo* subCar, bool isOverlimit, bool success) {
    // A success names the car that was improved, a failure the material that was used up.
    const VCarInfo* shown = success ? mainCar : subCar;
    const VDictCarInfo* row = shown ? Data::Car().GetCarInfo(shown->m_sID) : nullptr;
    const std::string grade = row ? Data::GetCarGradeName(row->m_eGrade()) : "";
    const std::string name = row ? row->m_strName.Text() : "";
    if (!isOverlimit) return success ? STR::Get("UI_0763", grade, name) : STR::Get("UI_0764", name);
    // Prints the count held by the mainCar passed in, which must not be null here.
    if (success) return STR::Get("UI_0760", mainCar->m_byOverLimitCnt, grade, name);
    float gain = 0;
    VItemInfo price;
    // The price is looked up again for the same pair of cars, because the refund is worked out
    // from it. The gain is only a by-product of the call.
    if (mainCar && subCar)
        Data::Car().GetOverlimitInfo(mainCar->m_sID, mainCar->m_byOverLimitCnt, subCar->m_byOverLimitCnt, gain, price);
    return STR::Get("UI_0762", grade, name, STR::Grouped(GarageOdds::OverlimitRefund(price.m_nValue)));
}

}  // namespace

// Builds four glowing copies of the current car over the real one. They are made anew for each run
// because the car may have changed.
void CarModelViewer::PrepareGlow() {
    // The materials are copied once, on the first run, so the colours and textures set later do
    // not alter the shared originals. Later runs reuse the copies.
    if (!std::exchange(matGlowReady, true))
        for (MaterialPtr* material : {&matBeforeGlow, &matGlowA, &matGlowB, &matGlowC})
            if (*material) *material = (*material)->Copy();
    lastGlowTex = 0;
    elapsedGlowTex = 0;
    // Under rotateRoot the copies turn and scale with the car. SetCarMesh does not spare this
    // group, so a change of car removes it as well.
    glowGroup = Any::NewSceneObject(rotateRoot, "GlowGroup");
    const Ref<SceneObject> model = AssetMgr::obj ? AssetMgr::obj->GetCarTemplate(asset + "_hd") : nullptr;
    if (!model) return;
    const auto copy = [&](std::string_view suffix, const MaterialPtr& material) {
        const Ref<SceneObject> glow = Instantiate(model, glowGroup);
        glow->SetName(asset + std::string(suffix));
        glow->SetActive(true);
        glow->SetLocalPosition(Vector3::Zero);
        Any::SetLayer(glow, Owner()->Layer());
        // Each material slot gets the same glow material, and the number of slots is kept so that
        // no part of a mesh goes without.
        for (const Ref<Renderer> renderer : glow->GetComponentsInChildren<Renderer>(/*includeInactive*/ true))
            renderer->SetSharedMaterials(std::vector(renderer->SharedMaterials().size(), material));
        return glow;
    };
    beforeGlow = copy("(BeforeGlow)", matBeforeGlow);
    glowA = copy("(GlowA)", matGlowA);
    glowB = copy("(GlowB)", matGlowB);
    glowC = copy("(GlowC)", matGlowC);
}

Ref<SceneObject> CarModelViewer::ShowParticles(bool isOverlimit, bool success) {
    // A reference to the member, so the instance made below is kept there and found again on the
    // next run.
    Ref<SceneObject>& effect = !success ? effectFail : isOverlimit ? effectYellow : effectGreen;
    const Ref<SceneObject> source = !success      ? templateEffectFail
                                    : isOverlimit ? templateEffectYellow
                                                  : templateEffectGreen;
    if (!effect && source) {
        effect = Instantiate(source, rotateRoot);
        effect->SetName("Effect");
        AnyStatic::InitTransform(effect);
        Any::SetLayer(effect, Owner()->Layer());
    }
    if (!effect) return nullptr;
    const Ref<SceneObject> body = carRendering ? carRendering->Owner()->Find(BodyName) : nullptr;
    const Ref<MeshRenderer> skin = body ? body->GetComponent<MeshRenderer>() : nullptr;
    // Set on each run and not only at creation: the instance outlives the car, and its emitters
    // would otherwise keep the body of an earlier one.
    for (const Ref<ParticleSystem> particles :
         effect->GetComponentsInChildren<ParticleSystem>(/*includeInactive*/ true))
        if (skin && particles->Owner()->Name().ends_with(MeshEmitterSuffix)) particles->EmitFrom(skin);
    effect->SetActive(false);  // a fresh start for every system in it
    effect->SetActive(true);
    return effect;
}

void CarModelViewer::CycleGlowTexture() {
    elapsedGlowTex += Time::UnscaledDelta();
    // The test for an empty list also guards the modulo below against a division by zero.
    if (elapsedGlowTex < GLOW_TEX_GAP || glowTextures.empty() || !matBeforeGlow) return;
    lastGlowTex = (lastGlowTex + 1) % static_cast<int>(glowTextures.size());
    matBeforeGlow->SetTexture("_MainTex", glowTextures[lastGlowTex]);
    // The surplus is dropped, so at 0.016 seconds a frame the texture changes on every second
    // frame.
    elapsedGlowTex = 0;
}

// The index is 0 for an over-limit and 1 for an evolution, and density becomes the alpha of all
// the glow colours.
void CarModelViewer::ApplyGlow(int index, float density) {
    const auto at = [density](Color color) { return color.WithAlpha(density); };
    if (matBeforeGlow) {
        matBeforeGlow->SetColor("_Color", at(INCHANT_COLOR[index]));
        matBeforeGlow->SetColor("_Bright", at(INCHANT_BRIGHT));
    }
    if (matGlowA) matGlowA->SetColor("_Color", at(GLOW_A_COLOR[index]));
    if (matGlowB) matGlowB->SetColor("_Color", at(GLOW_B_COLOR[index]));
    if (matGlowC) matGlowC->SetColor("_Color", at(GLOW_C_COLOR[index]));
}

// The cars are taken as shared pointers by value, because the routine is suspended many times and
// still needs them for the message at the end.
Routine CarModelViewer::ShowCarEffect(std::shared_ptr<const VCarInfo> mainCar, std::shared_ptr<const VCarInfo> subCar,
                                      bool isOverlimit, bool success) {
    co_await NextFrame();
    PrepareGlow();
    const int index = isOverlimit ? 0 : 1;
    ShowParticles(isOverlimit, success);
    const Ref<AudioSource> first = Audio::Play("CompleteAchieve", success ? SuccessVolume : FailureVolume);
    // The turn is applied to the garage's viewer if there is one, while glow and particles belong
    // to this one.
    const Ref<CarModelViewer> viewer = single ? single : Ref<CarModelViewer>(this);
    float pitchVelocity = 0, yawVelocity = 0;
    bool explosionPending = !success;

    // Real time: the glow keeps its pace whatever the game's time scale.
    for (float elapsed = 0; elapsed < DURATION;) {
        const float step = Time::UnscaledDelta();
        CycleGlowTexture();
        // Only the angles are set here; RefreshAngle in the viewer's Tick passes them on to the
        // stand.
        viewer->curAngleV = SmoothDampAngle(viewer->curAngleV, TurnPitch, pitchVelocity, PitchSmoothSeconds, step);
        viewer->curAngleH = SmoothDampAngle(viewer->curAngleH, TurnYaw, yawVelocity, YawSmoothSeconds, step);
        float density = MathV::RATE_DEC(elapsed);
        if (elapsed >= FADE_IN) {
            // After the first second the input to the curve falls from 1 to 0 over FADE_OUT: at 2
            // seconds it is 1 - 1 / 2 = 0.5. FADE_IN and FADE_OUT must add up to DURATION for it
            // to end at 0.
            density = MathV::RATE_BNC(1 - (elapsed - FADE_IN) / FADE_OUT);
            // The exchange lets the explosion sound once, on the first frame past FADE_IN and only
            // after a failure. It silences the opening sound first.
            if (std::exchange(explosionPending, false)) {
                if (first) first->volume = 0;
                Audio::Play("explosion", ExplosionVolume);
            }
        }
        ApplyGlow(index, density);
        elapsed += step;
        SetMainPageInput(false);  // whatever turned it on meanwhile: nothing may interrupt the effect
        co_await NextFrame();
    }

    // The particle instances are only hidden, since ShowParticles uses them again, while the
    // glowing copies are destroyed with their group.
    for (const Ref<SceneObject> effect : {effectYellow, effectGreen, effectFail})
        if (effect) effect->SetActive(false);
    if (glowGroup) Destroy(glowGroup);
    // Touches come back before the box is added, so they return even if no box can be made.
    SetMainPageInput(true);
    const auto box = PageMgr::Add<PageMsgBox>();
    if (box)
        box->SetConfirm(STR::Get(isOverlimit ? "UI_0024" : "UI_0025"),
                        ResultMessage(mainCar.get(), subCar.get(), isOverlimit, success));
}

Routine CarModelViewer::ShowSuccessTrade(std::shared_ptr<const VCarInfo>) {
    co_await NextFrame();
    // Harmless if touches are already on, since SetMainPageInput compares the state first.
    SetMainPageInput(true);
}

Routine CarModelViewer::ShowLostCar(std::shared_ptr<const VCarInfo>) {
    co_await NextFrame();
    SetMainPageInput(true);
}
