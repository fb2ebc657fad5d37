/*
 * Moves a car by its speed vector `spd`, which thrust and brakes change and OnSimulate turns into
 * a step along the road or through the air. On the road the speed is split into forward, side and
 * remaining parts, which are damped separately and summed again. The side part starts and ends
 * drifts, and the `driftRate` found in one step sets the body's swing in the next.
 */
#include "track/CarPhysic.h"

#include "track/CarDriving.h"
#include "track/RaceContext.h"
#include "track/Track.h"
#include "ui/Damp.h"
#include "wire/MathV.h"

namespace {

constexpr float StartBoosterAccelFactor = 2.5f;
constexpr float BrakeFactor = 2;
constexpr float FrictionStepsPerSecond = 60;
/// Below this speed a coasting car slows down faster.
constexpr float CrawlingSpd = 0.5f;
/// The body swings into a slight drift quickly and into a wide one slowly.
constexpr float SlightDriftDamping = 0.1f;
constexpr float WideDriftDamping = 0.01f;

}  // namespace

void CarPhysic::Accel() {
    isAccelate = true;
    // The flag is set even in the air, because ApplyRollingFriction picks its damping by it; the
    // thrust itself needs contact.
    if (!isContact) return;

    const float boost = driving->boosterVal;
    float topKm = maxSpdKm * driving->penaltyRatio + maxSpdKmBoost * boost;
    float fromRest = (accel + accelBoost * boost * (isStartBooster ? StartBoosterAccelFactor : 1)) * accelAbility;
    if (driving->isRacer && !race->isGo) {
        fromRest = CarDriving::WARMING_ACCEL;
        topKm = CarDriving::WARMING_SPD_KM;
    }
    // At top speed the thrust just makes up for the rolling friction, so the speed settles there.
    const float atTop = topKm * FORWARD_FRICTION / MeterSec2KMeterHour * FrictionStepsPerSecond;
    // At half of `topKm` the thrust is the mean of `fromRest` and `atTop`. A `topKm` of zero takes
    // `atTop`, which is then zero too, and avoids the division.
    const float thrust = Math::Lerp(fromRest, atTop, topKm > 0 ? spdKm / topKm : 1);
    spd += Car().Forward() * (thrust * Time::Delta());
}

void CarPhysic::Break() {
    if (isContact) spd -= Car().Forward() * (Time::Delta() * accel * BrakeFactor);
}

void CarPhysic::OnSimulate() {
    upGround = track->U(driving->idxTrk, driving->rateTrk);
    if (numContact > 0) {
        DriveOnGround();
    } else {
        // In the air this counts the whole speed, falling included; on the road it is the forward
        // speed alone, negative when rolling back.
        spdKm = spd.Length() * MeterSec2KMeterHour;
        moveY = spd.y;
    }
    spd.y -= GRAVITY * Time::Delta();
    Move(spd * Time::Delta());
}

void CarPhysic::DriveOnGround() {
    SceneObject& car = Car();
    const Vector3 side = Vector3::Cross(upGround, car.Forward());
    const Vector3 ahead = Vector3::Cross(side, upGround);
    scalarForward = Vector3::Dot(ahead, spd);
    spdKm = scalarForward * MeterSec2KMeterHour;

    Vector3 forwardPart = ahead * scalarForward;
    Vector3 sidePart = MathV::ALIVE(side, spd - forwardPart);
    Vector3 rest = spd - forwardPart - sidePart;

    // The turn grows with speed up to a cap, which a `boosterVal` of 1 doubles; a standing car
    // does not turn. `spd` was split before the turn and keeps its direction, so the next step
    // finds a side speed in it.
    const float steeringSpd = std::min(maxScalarForSteering * (1 + driving->boosterVal), scalarForward);
    const Quaternion turn = Quaternion::AngleAxis(steeringSpd * steering * Time::Delta(), Vector3::Up);
    car.SetLocalRotation((car.LocalRotation() * turn).Normalized());

    ApplyRollingFriction(forwardPart);
    UpdateDrift(sidePart, rest);
    spd = forwardPart + sidePart + rest;

    // UpdateDrift has just stored this step's side speed in `prevScalarSide`. Side 5 with forward
    // 20 gives 0.25; side 10 with forward 2 gives 10 / 5 = 2, the largest rate possible.
    const float driftBase = std::max(prevScalarSide * 0.5f, scalarForward);
    driftRate = isDrift && driftBase > 0 ? prevScalarSide / driftBase : 0;
    if (MathV::Crossy(forwardPart, sidePart) > 0) driftRate = -driftRate;

    moveY = (forwardPart + sidePart).y;
    if (numContact > 2) {
        spd.y = std::max(spd.y, moveY);
        // Climbing slows the car and descending speeds it up; the threshold keeps a standing car
        // from creeping downhill.
        if (scalarForward > STANDING_SPD) spd += ahead * (ahead.y * -GRAVITY * Time::Delta());
    }
}

void CarPhysic::ApplyRollingFriction(Vector3& forwardPart) const {
    // This case comes first, since the last one would wipe out the thrust of a car pulling away.
    if (isAccelate)
        Damp::ingForwardFriction.Worldtime(forwardPart);
    else if (scalarForward > CrawlingSpd)
        Damp::ing04.Worldtime(forwardPart);
    else if (scalarForward > STANDING_SPD)
        Damp::ing16.Worldtime(forwardPart);
    else
        forwardPart = Vector3::Zero;
}

/// A drift starts while the side speed is high and rising, and ends while it is low and falling.
void CarPhysic::UpdateDrift(Vector3& sidePart, Vector3& rest) {
    const float sideSpd = sidePart.Length();
    if (isDrift) {
        if (!driving->tagoutBreaking) {
            // A `driftRate` of 0.5 aims at half of DRIFT_VISUAL_ANGLE with a damping of 0.055.
            const float width = Math::Clamp(driftRate, -1, 1);
            Damp::World(driftAngle, width * DRIFT_VISUAL_ANGLE,
                        Math::Lerp(SlightDriftDamping, WideDriftDamping, std::abs(width)));
        }
        Damp::World(sidePart, curSideFriction);
        if (sideSpd < endDrift && sideSpd < prevScalarSide) isDrift = false;
    } else {
        Damp::ing10.Worldtime(driftAngle);
        if (sideSpd <= startDrift) {
            sidePart = Vector3::Zero;
            rest = {0, rest.y, 0};
        } else if (sideSpd > prevScalarSide) {
            isDrift = true;
        } else {
            Damp::World(sidePart, curSideFriction);
        }
    }
    // Only the pivot swings, not the car's own heading; CalcCenter lays the hit footprint along
    // this pivot.
    driftPivot->SetLocalRotation(Quaternion::AngleAxis(driftAngle, Vector3::Up));
    // Stored last, since the tests above need the side speed of the step before.
    prevScalarSide = sideSpd;
}
