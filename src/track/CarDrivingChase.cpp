/*
 * Runs a chase in which the criminal's top speed and acceleration follow the player's instead of
 * its own. InitCriminal works out the two limits, which InitPolice then reads, so it must run
 * first. _update_criminal swings between them, pushes an overtaken criminal forward along the
 * track and leaves the rest to _update_ai.
 */
#include "track/CarDriving.h"

#include "track/CarPhysic.h"
#include "track/CarPresence.h"
#include "track/RaceContext.h"
#include "track/Track.h"
#include "wire/MathV.h"

namespace {

/// The criminal's speed swings between these shares of the player's, once in so many seconds.
constexpr float CRIMINAL_HIGH = 1.1f;
constexpr float CRIMINAL_LOW = 0.8f;
constexpr float CRIMINAL_PROOFREADING_PERIOD = 20;
/// An overtaken criminal is pushed ahead at this speed, which eases in over so many metres behind the player.
constexpr float CRIMINAL_PUSH_SPD = 16;
constexpr float CRIMINAL_BACK_LOCK = 12;
/// Seconds in which it cannot be hurt after a take-down.
constexpr float CRIMINAL_PROTECT = 6;
constexpr float BlinkSeconds = 0.12f;

}  // namespace

void CarDriving::InitCriminal() {
    const CarPhysic& player = *race->traceCar->physic;
    spdKmCriminalA = std::max(physic->maxSpdKm, player.maxSpdKm * CRIMINAL_HIGH);
    spdKmCriminalB = player.maxSpdKm * CRIMINAL_LOW;
    accelCriminalA = std::max(physic->accel, player.accel * CRIMINAL_HIGH);
    accelCriminalB = player.accel * CRIMINAL_LOW;
    // A second call would store 0 here and lose the real power.
    originPower = std::exchange(physic->power, 0);
    isMyTeam = false;
}

void CarDriving::InitPolice(float middle) {
    const CarDriving& criminal = *race->criminalCar;
    // With limits of 220 and 160 km/h, a middle of 0.5 gives their mean, 190.
    physic->maxSpdKm = (criminal.spdKmCriminalA + criminal.spdKmCriminalB) * middle;
    physic->accel = (criminal.accelCriminalA + criminal.accelCriminalB) * middle;
    physic->power = race->traceCar->physic->power;
    isMyTeam = true;
    if (sound) sound->AddSiren();
    if (const Ref<CarLook> look = GetComponent<CarLook>()) look->AddSiren();
}

void CarDriving::_update_criminal() {
    if (race->arrested) return;
    if (Time::Level() - timeCriminal > CRIMINAL_PROOFREADING_PERIOD) timeCriminal += CRIMINAL_PROOFREADING_PERIOD;
    const float phase = (Time::Level() - timeCriminal) / CRIMINAL_PROOFREADING_PERIOD;
    // Starts at 0.5, reaches 1 after 5 s and 0 after 15 s. As 1 stands for the lower limit, the
    // criminal is slowest at 5 s and fastest at 15 s.
    criminalProofreading = 0.5f + 0.5f * std::sin(2 * Math::Pi * phase);
    physic->maxSpdKm = Math::LerpUnclamped(spdKmCriminalA, spdKmCriminalB, criminalProofreading);
    physic->accel = Math::LerpUnclamped(accelCriminalA, accelCriminalB, criminalProofreading);
    PushCriminalAhead();
    _update_ai();
}

void CarDriving::PushCriminalAhead() {
    const float playerLead = track->MeterNear(race->traceCar->meter, meter) - meter;
    if (playerLead <= 0 || physic->isAbalone) return;

    const Vector3 leftFence = track->LF_SAFE(idxTrk, rateTrk);
    const Vector3 across = track->RF_SAFE(idxTrk, rateTrk) - leftFence;
    // The place between the fences is kept as a share, so the car holds its lane where the width
    // changes: 3 m of 10 becomes 3.6 m of 12.
    const float shareAcross = Vector3::Dot(across, Car().LocalPosition() - leftFence) / across.SqrLength();
    const float push = CRIMINAL_PUSH_SPD * MathV::RATE_DEC(std::min(1.f, playerLead / CRIMINAL_BACK_LOCK));
    track->F(idxTrk, rateTrk, push * Time::Delta());
    Car().SetLocalPosition(
        Vector3::LerpUnclamped(track->LF_SAFE(idxTrk, rateTrk), track->RF_SAFE(idxTrk, rateTrk), shareAcross));
    // _update_ai runs next and compares meters, so meter has to match the new place.
    meter = track->TD_SAFE(idxTrk, rateTrk);
}

void CarDriving::ProtectCriminal() {
    protectCriminal = Time::Level() + CRIMINAL_PROTECT;
    Start(TwinkleCriminal());
}

Routine CarDriving::TwinkleCriminal() {
    while (physic->isAbalone) co_await NextFrame();
    bool shown = true;
    for (float sinceBlink = 0; IsProtectCriminal(); co_await NextFrame()) {
        sinceBlink += Time::UnscaledDelta();
        // The continue still waits for the next frame, as the wait is the loop's step.
        if (sinceBlink <= BlinkSeconds) continue;
        sinceBlink = 0;
        shown = !shown;
        physic->driftPivot->SetActive(shown);
    }
    // The protection may run out while the car is hidden.
    physic->driftPivot->SetActive(true);
}
