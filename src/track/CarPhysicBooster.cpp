/*
 * Fills and drains the booster gauge and drives its camera, flame and cover effects. Stored time
 * has two parts: boosterFilled, a share of boosterSec, and boosterAdditional, the seconds beyond a
 * full gauge. Once the race is on, OnBooster first pours in what a pickup still owes, then either
 * spends time or lets a drift earn it. The effects open by elapsedBooster and end by the gauge, so
 * BeforeStartBooster has to reset the former for each boost.
 */
#include "track/CarPhysic.h"

#include "engine/effects/LensFlare.h"
#include "track/CarCamera.h"
#include "track/CarDriving.h"
#include "track/CarPresence.h"
#include "track/RaceContext.h"
#include "wire/MathV.h"

namespace {

/// What a second of drifting earns: a share of the gauge, or on a full gauge extra seconds.
constexpr float BOOST_CHARGE_SPEED = 0.038f;
constexpr float EXTRA_CHARGE_SPEED = 0.17f;
/// A pickup's seconds of booster, and how many of them pour in a second.
constexpr float THUNDER_CAR_BOOST_SEC = 3;
constexpr float THUNDER_CAR_BOOST_RECOVER_SPEED = 4;

/// Seconds: the camera kicks in, then settles; before the end the flame fades, then camera and cover.
constexpr float BOOST_START_LENGTH = 0.3f;
constexpr float BOOSTING_LENGTH = 1.5f;
constexpr float BOOST_FADEOUT_LENGTH = 1.5f;
constexpr float BOOST_END_LENGTH = 1;
constexpr float FullBlurDistance = 0.3f;

/// The cover glows up from MIN to MAX, and is there COVER_END seconds before the booster runs out.
constexpr float MinCoverLength = 0.1f;
constexpr float MAX_COVER_LENGTH = 2;
constexpr float COVER_END = 1;
constexpr float COVER_MIN = 0.5f;
constexpr float COVER_MAX = 0.95f;
constexpr float FlameAheadMetres = 0.2f;

}  // namespace

void CarPhysic::BeforeStartBooster() {
    elapsedBooster = 0;
    // A boost of 2.5 seconds glows up over 1.5, one of 6 over 2. The lower bound keeps ShowBooster
    // from dividing by zero.
    boosterCoverLength = Math::Clamp(BoosterSeconds() - COVER_END, MinCoverLength, MAX_COVER_LENGTH);
    boosterFlame = isStartBooster ? CarEffects::StartFlame : CarEffects::Flame;
    boosterFlameOption = driving->IsTraceCar() ? CarEffects::Full : CarEffects::Reduced;
}

void CarPhysic::SetBoosterTimeByLifeTime(float lifeTime) {
    // With a boosterSec of 4, 5 seconds become a full gauge and 1 extra, while 3 become 0.75 and
    // no extra. The extra isn't capped here; _BoosterRecover does that afterwards.
    const bool isFull = lifeTime >= boosterSec;
    boosterFilled = isFull ? 1 : lifeTime / boosterSec;
    boosterAdditional = isFull ? lifeTime - boosterSec : 0;
}

void CarPhysic::HitBoosterCar(bool replay) {
    // Set, not added: a second pickup during the pouring starts again at 3 seconds, and the rest
    // of the first is lost.
    boosterRecover = THUNDER_CAR_BOOST_SEC;
    if (!replay) driving->ghost.boosterItem.push_back(race->RaceClock());
}

void CarPhysic::OnBooster() {
    if (!race->isGo) return;
    // Pouring comes before spending, so a pickup can refill a gauge that would otherwise reach 0
    // and end the boost in this step.
    _BoosterRecover();
    if (isBooster)
        _BoosterOn();
    else
        _BoosterOff();
}

void CarPhysic::_BoosterRecover() {
    if (boosterRecover <= 0) return;
    const float poured = std::min(Time::Delta() * THUNDER_CAR_BOOST_RECOVER_SPEED, boosterRecover);
    SetBoosterTimeByLifeTime(poured + BoosterSeconds());
    boosterAdditional = std::min(boosterAdditional, boosterExtraSec);
    boosterRecover -= poured;
}

void CarPhysic::_BoosterOff() {
    if (!isDrift || !isContact) return;
    if (boosterFilled < 1)
        boosterFilled = std::min(1.f, boosterFilled + Time::Delta() * BOOST_CHARGE_SPEED);
    else
        boosterAdditional = std::min(boosterExtraSec, boosterAdditional + Time::Delta() * EXTRA_CHARGE_SPEED);
}

void CarPhysic::_BoosterOn() {
    // Extra seconds go first. With 0.005 left in a step of 0.02, the gauge pays for the other
    // 0.015, so no extra remains once it is empty.
    const float fromExtra = Math::Clamp(boosterAdditional, 0, Time::Delta());
    boosterAdditional -= fromExtra;
    boosterFilled = std::max(0.f, boosterFilled - (Time::Delta() - fromExtra) / boosterSec);
    elapsedBooster += Time::Delta();

    const float remaining = boosterFilled * boosterSec;
    if (driving->IsTraceCar()) ZoomCamera(remaining);
    if (driving->visualSection) ShowBooster(remaining);
    if (boosterFilled == 0) driving->EndBoost();
}

void CarPhysic::ZoomCamera(float remaining) const {
    CarCamera& camera = *race->RaceCamera();
    float blur = 1;
    if (remaining < BOOST_END_LENGTH) {
        // The last phase lasts one second, so the remaining time itself serves as a rate from 0 to
        // 1; another BOOST_END_LENGTH would need a division here.
        camera.boostRate = blur = MathV::RATE_BNC(remaining);
    } else if (elapsedBooster < BOOST_START_LENGTH) {
        blur = elapsedBooster / BOOST_START_LENGTH;
        camera.boostRate = MathV::RATE_DEC(blur);
    } else {
        camera.boostingRate = MathV::RATE_BNC(Math::Clamp01((elapsedBooster - BOOST_START_LENGTH) / BOOSTING_LENGTH));
        camera.boostRate = 1;
    }
    camera.SetBlurDistance(blur * FullBlurDistance);
}

void CarPhysic::ShowBooster(float remaining) const {
    if (remaining < BOOST_FADEOUT_LENGTH) {
        // Alpha stays at 1 from 1.5 seconds down to 1, then falls with the time left: 0.4 seconds
        // give 0.4.
        const float alpha = Math::Clamp01(remaining);
        CarEffects::SetAlpha(boosterFlame.Key(driving->uid, boosterFlameOption), alpha);
        if (driving->flareForBoost) driving->flareForBoost->globalScale = alpha * LensFlare::normalScale;
    }
    if (CarLook* render = driving->render.Get(); render && render->coverType == CoverType::Magma) {
        if (remaining < BOOST_END_LENGTH)
            render->SetAlpha("_Dark", remaining * 0.5f + 0.5f);
        else if (elapsedBooster < boosterCoverLength)
            render->SetAlpha("_Color", Math::Lerp(COVER_MIN, COVER_MAX, elapsedBooster / boosterCoverLength));
        render->SetFloat("_Scroll", elapsedBooster * CarEffects::MagmaScrollPerSecond);
    }
    const SceneObject& car = Car();
    const Vector3 nose(0, bounds.Center().y, bounds.Extents().z + FlameAheadMetres);
    boosterFlame.Show(driving->uid, boosterFlameOption, car.LocalPosition() + car.Rotation() * nose,
                      car.LocalRotation());
}
