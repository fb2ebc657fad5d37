/*
 * Turns the player's finger or keys into throttle and steering, and runs the booster from firing
 * to its last glow. _update_control leaves the car to _update_ai until the race is on, then aims
 * through _trace_by_handle and checks whether a boost may start. FireBoost raises boosterVal to 1;
 * after EndBoost two long-running routines bring it and the lava cover back down. boosterVal is
 * shared: it stretches the aim and sets the drift limits and side friction.
 */
#include "track/CarDriving.h"

#include "account/AccountDataStory.h"
#include "engine/effects/LensFlare.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "track/CarCamera.h"
#include "track/CarPhysic.h"
#include "track/CarPresence.h"
#include "track/HandleInput.h"
#include "track/RaceContext.h"
#include "ui/Damp.h"
#include "ui/Sounds.h"
#include "wire/MathV.h"

namespace {

/// The aim runs mostly along the camera's heading, and more so while boosting.
constexpr float CameraHeadingShare = 0.7f;
constexpr float BoostingHeadingShare = 0.225f;
/// It lies further ahead the faster the car and the nearer the finger is to the car on the screen.
constexpr float AimMetres = 5;
constexpr float AimSeconds = 0.7f;
constexpr float LeastCalm = 0.15f;
constexpr float CalmSpan = 1.25f;
constexpr float CarScreenShare = 0.9f;

constexpr float StartBoostVoiceDelay = 0.8f;
constexpr float RivalBoostVolume = 2.5f;
constexpr float FlareBehindNoseMetres = 0.4f;
/// Boosting out of a drift below this share of the top speed earns a cinema shot.
constexpr float ExtremeAccelSpdShare = 0.22f;
constexpr float MagmaFadePerSecond = 0.5f;
constexpr std::string_view RecoveryRoutine = "RecoverDriftVal";
constexpr std::string_view MagmaFadeRoutine = "EndMagmaEffect";

constexpr float KeySteeringPerSecond = 32;

}  // namespace

void CarDriving::_update_control() {
    if (!handle) handle = race->Steering();
    // Until the player has accelerated once and the race has been let go, the AI drives, and
    // neither finger nor booster is looked at.
    if (!handle->firstAccel || !race->isGo) return _update_ai();

    if (handle->accelated()) {
        physic->Accel();
        _trace_by_handle();
    } else {
        Damp::ingSteering.Worldtime(physic->steering);
    }
    // A burning booster blocks both kinds of boost; a start boost earned meanwhile stays flagged
    // until this one is over.
    if (physic->isBooster) return;

    if (physic->boosterFilled >= 1 && handle->booster && !cam->IsBlending("Tag") && AccountData::CanUseBooster())
        FireBoost(false);
    if (std::exchange(handle->successStartBoost, false)) {
        FireStartBoost();
        if (race->isPoliceSupport) return;
        Sounds::PlayDelayed(StartBoostVoiceDelay, "startboost" + std::to_string(RaceContext::idxSoundStartBoost), 1);
        RaceContext::idxSoundStartBoost = (RaceContext::idxSoundStartBoost + 1) % RaceContext::MAX_SOUND_START_BOOST;
    }
}

/// Steers for the point under the finger at the car's depth, pushed on ahead.
void CarDriving::_trace_by_handle() {
    // While the view wanders, the finger is measured against where it would normally be.
    const Camera& camera = *(cam->IsBlending() || cam->subTraceCar ? cam->cameraEmpty : Camera::Main());
    const SceneObject& eye = *camera.Owner();
    const Vector3 position = Car().LocalPosition();
    const Vector3 toCar = position - eye.LocalPosition();
    handle_center = eye.LocalPosition() + MathV::ALIVE(eye.Forward(), toCar);
    handle_offset = MathV::ALIVE(eye.Up(), toCar);

    // Moving only x to the view's edge keeps the depth, so rateHandle -1 to 1 spans the view at
    // the car, and 0.5 lands halfway from the centre to the right edge.
    Vector3 rightEdge = camera.WorldToViewport(handle_center);
    rightEdge.x = 1;
    handle_right = camera.ViewportToWorld(rightEdge) - handle_center;
    handle_wanted = handle_right * handle->rateHandle;
    const Vector3 underFinger = handle_center + handle_wanted + handle_offset;
    // A point that is not finite is dropped: traceTarget keeps its last value and nothing is
    // traced this frame.
    if (!underFinger.IsFinite()) return;

    const Vector3 heading =
        Vector3::Slerp(MathV::PLANE3(underFinger - eye.LocalPosition()), MathV::PLANE3(eye.Forward()),
                       CameraHeadingShare + BoostingHeadingShare * boosterVal);
    const float carOnScreen = CarScreenShare * (2 * camera.WorldToViewport(position).x - 1);
    // With the finger on the car the gap is 0 and calm is 0.625; a gap of 1 leaves 0.125. At a
    // scalarForward of 20 without boost, the aim then lies 5 + 0.775 * 0.7 * 20 = 15.85 or 5 +
    // 0.275 * 0.7 * 20 = 8.85 ahead.
    const float calm = std::min(1.f, (CalmSpan - std::abs(handle->rateHandle - carOnScreen)) * 0.5f);
    const float ahead = AimMetres * (1 + boosterVal) + (calm + LeastCalm) * AimSeconds * physic->scalarForward;
    traceTarget = underFinger + heading.Normalized() * ahead;
    if (traceTarget.IsFinite()) _trace();
}

void CarDriving::FireBoost(bool isStartBooster) {
    physic->isBooster = true;
    physic->isStartBooster = isStartBooster;
    if (render) {
        render->isBlueMagma = isStartBooster;
        render->StartCoverEffect(CoverType::Magma);
        if (render->coverType == CoverType::Magma) render->SetAlpha("_Dark", 1);
    }
    physic->RefreshSpray(false);
    if (IsTraceCar())
        Sounds::Play("boost", 1);
    else if (sound)
        sound->Play3D("boost", RivalBoostVolume);

    physic->BeforeStartBooster();
    if (cam->traceCar.Get() == this) {
        ShowBoostOnCamera(isStartBooster);
        CheckExtremeAccel();
        race->SuggestBoost(laps);
    }
    // Keeps RecoverDriftVal, still easing off the last boost, from pulling boosterVal down while
    // this one burns.
    recoveryRatio = 0;
    // The fade of the last boost's lava would otherwise end the cover under this one.
    isMagmaFading = false;
    SetBoosterVal(1);
}

// createdBoostEffect marks this car as the one that dressed the camera, so EndBoost takes off blur
// and flare for it even if the camera has since turned to another car.
void CarDriving::ShowBoostOnCamera(bool isStartBooster) {
    createdBoostEffect = true;
    cam->boostRate = cam->boostingRate = 0;
    cam->StartMotionBlur(0);
    if (!carEffectHooks.createFlare) return;
    const Vector3 nose(0, physic->bounds.Center().y, physic->bounds.Extents().z - FlareBehindNoseMetres);
    const auto flare = carEffectHooks.createFlare(isStartBooster ? CarEffects::StartBoostFlare : CarEffects::BoostFlare,
                                                  Owner(), nose, CarEffects::BoostFlareReason);
    if (!flare) return;  // the scene has no flares
    flareForBoost = *flare ? (*flare)->GetComponentInChildren<LensFlare>() : nullptr;
}

void CarDriving::CheckExtremeAccel() {
    const bool isCrawling = physic->spdKm < physic->maxSpdKm * ExtremeAccelSpdShare;
    if (!isCrawling || !physic->isDrift || !enableCinema || !cam->IsEnableCinema()) return;
    const bool isRight = MathV::Crossy(Car().Forward(), physic->spd) < 0;
    cam->TryCinema(CinemaState::BackWheel, isRight, nullptr);
    CarEffects::ShowSideMessage("EXTREAM", "ACCELERATE", isRight);
    Sounds::Play("extreamaccel", 1);
}

// Sets the charge to the start boost's share of a full booster, replacing whatever was gathered: a
// startBoosterSec of 1.5 against a boosterSec of 3 gives 0.5.
void CarDriving::FireStartBoost() {
    physic->boosterFilled = physic->startBoosterSec / physic->boosterSec;
    physic->boosterAdditional = 0;
    FireBoost(true);
}

// Ratio 1 is full boost and 0 is normal driving, where curSideFriction equals
// sideFrictionNoBoosting. Values between blend the limits, which lets a boost's handling wear off
// gradually.
void CarDriving::SetBoosterVal(float ratio) {
    CarPhysic& model = *physic;
    boosterVal = ratio;
    model.startDrift = Math::LerpUnclamped(CarPhysic::START_DRIFT.x, CarPhysic::START_DRIFT.y, ratio);
    model.endDrift = Math::LerpUnclamped(CarPhysic::END_DRIFT.x, CarPhysic::END_DRIFT.y, ratio);
    model.curSideFriction =
        Math::LerpUnclamped(1, CarPhysic::SIDE_FRICTION_BOOSTING_RATIO, ratio) * model.sideFrictionNoBoosting;
}

void CarDriving::EndBoost() {
    physic->isBooster = false;
    physic->boosterAdditional = 0;
    physic->RefreshSpray(false);
    if (std::exchange(createdBoostEffect, false)) {
        cam->boostRate = 0;
        cam->EndMotionBlur();
        if (carEffectHooks.removeFlare) carEffectHooks.removeFlare(CarEffects::BoostFlareReason);
        flareForBoost = nullptr;
    }
    PrepareBoost();
    // The first step is taken right here, and recoveryFrame keeps RecoverDriftVal from taking a
    // second one in the same frame.
    recoveryRatio = 1;
    recoveryFrame = Time::Frame();
    StepDriftRecovery();
    // The fade uses render unchecked, so it is started only for a car that has one.
    if (!render) return;
    isMagmaFading = true;
    magmaFaded = 0;
    magmaBurnt = physic->elapsedBooster;
    magmaFrame = Time::Frame();
    StepMagmaFade();
}

// Starts a routine only if it is not running already; a second copy would make the fade run twice
// as fast.
void CarDriving::PrepareBoost() {
    if (!recoveryRoutine.IsRunning()) recoveryRoutine = Start(RecoverDriftVal(), RecoveryRoutine);
    if (!magmaFadeRoutine.IsRunning()) magmaFadeRoutine = Start(EndMagmaEffect(), MagmaFadeRoutine);
}

Routine CarDriving::RecoverDriftVal() {
    for (;;) {
        co_await NextFrame();
        if (recoveryRatio > 0 && recoveryFrame != Time::Frame()) StepDriftRecovery();
    }
}

void CarDriving::StepDriftRecovery() {
    // Falls by 1 per second, so handling is back to normal a second after the boost; the clamp
    // makes the last step land exactly on 0.
    recoveryRatio = std::max(0.f, recoveryRatio - Time::Delta());
    SetBoosterVal(recoveryRatio);
}

Routine CarDriving::EndMagmaEffect() {
    for (;;) {
        co_await NextFrame();
        if (!isMagmaFading || magmaFrame == Time::Frame()) continue;
        // At 0.5 per second the lava takes two seconds to go.
        magmaFaded += MagmaFadePerSecond * Time::Delta();
        if (magmaFaded < 1) {
            StepMagmaFade();
        } else {
            isMagmaFading = false;
            render->EndCoverEffect();
        }
    }
}

void CarDriving::StepMagmaFade() {
    // Once another cover has replaced the lava, the fade gives up rather than darken and scroll
    // that one.
    if (render->coverType != CoverType::Magma) {
        isMagmaFading = false;
        return;
    }
    render->SetAlpha("_Dark", (1 - magmaFaded) * 0.5f);
    render->SetFloat("_Scroll", magmaBurnt * CarEffects::MagmaScrollPerSecond);
    magmaBurnt += Time::Delta();
}

void CarDriving::_update_keyboard() {
    if (Input::KeyPressed(Key::A)) ++laps;
    if (Input::KeyPressed(Key::Q)) TagOut();

    if (Input::KeyHeld(Key::Up))
        physic->Accel();
    else if (Input::KeyHeld(Key::Down))
        physic->Break();

    // In a frame of 0.02 s this is 0.64. Right wins over left, and with neither held the steering
    // is left as it is.
    const float turn = KeySteeringPerSecond * Time::Delta();
    if (Input::KeyHeld(Key::Right))
        physic->steering = std::min(physic->steering + turn, CarPhysic::MAX_STEERING);
    else if (Input::KeyHeld(Key::Left))
        physic->steering = std::max(physic->steering - turn, -CarPhysic::MAX_STEERING);

    if (!Input::KeyPressed(Key::J)) return;
    if (Input::KeyHeld(Key::Shift))
        physic->StartAbalone(CarPhysic::MAX_LV_ABALONE, true);
    else
        race->CarByOrder(posAll - 1)->physic->StartAbalone(CarPhysic::lvAbalonePreset, true);
}
