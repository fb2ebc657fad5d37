/*
 * Animates the car's body and wheels on top of its driven position, and leaves smoke and skid
 * marks. Springs drag a point above the car, freeTop, whose height and lean become the body's lift
 * and tilt on the ground; in the air its height alone counts. The springs also act back on the
 * driving, since a hard rebound adds to spd and calls OnAir. OnFinalize stores the speeds the next
 * step compares with, so it has to run after MoveTop has read prevSpd.
 */
#include "track/CarPhysic.h"

#include "track/CarDriving.h"
#include "track/RaceContext.h"
#include "track/Track.h"
#include "ui/Damp.h"
#include "wire/MathV.h"

namespace {

/// Per second squared.
constexpr float UprightStiffness = 11;
constexpr float SidewaysStiffness = 33;
/// A top that rebounds faster than this throws the car into the air, by a share of that speed.
constexpr float ThrowingSpd = 10;
constexpr float ThrownShare = 0.4f;
constexpr float TiltShare = 0.08f;

constexpr float DriftSpinFactor = 3;
constexpr float WheelDegreesPerSteering = 6;
constexpr float LandingSparkSeconds = 0.5f;
/// Tyres smoke on tarmac only below this share of the top speed.
constexpr float SmokingSpdShare = 0.5f;

}  // namespace

void CarPhysic::OnSuspension() {
    const Vector3 up = Car().Up();
    MoveTop(up, Car().Right());

    Vector3 top = (freeTop - Car().LocalPosition()).ClampedTo(1);
    const float height = Vector3::Dot(up, top);
    if (height < 0) top -= up * height;
    const float lift = std::max(height, 0.f) * max_suspension;
    // MoveTop may have called OnAir and cleared isContact, so a car thrown up in this step already
    // takes the air branch.
    if (isContact)
        TiltBody(up, top, lift);
    else
        RightBodyInAir(lift);
}

/// The top rests one metre above the car, and lags behind it.
void CarPhysic::MoveTop(Vector3 up, Vector3 right) {
    const float dt = Time::Delta();
    forwardTop = spd - MathV::ALIVE(up, spd);
    freeTop += forwardTop * dt;
    const Vector3 offset = freeTop - (Car().LocalPosition() + up);
    const float height = Vector3::Dot(up, offset);
    if (isContact) {
        inertiaTop += MathV::ALIVE(up, GRAVITY_VECTOR * dt);
        LimitTopTravel(up, height);
    }
    inertiaTop -= up * (height * UprightStiffness * dt);
    inertiaTop -= (offset - up * height) * (SidewaysStiffness * dt);
    inertiaTop -= MathV::ALIVE(right, spd - prevSpd);
    Damp::ing10.Worldtime(inertiaTop);
    freeTop += inertiaTop * dt;
}

void CarPhysic::LimitTopTravel(Vector3 up, float offset) {
    const float rising = Vector3::Dot(up, inertiaTop);
    if (offset < -1) {
        inertiaTop -= up * (2 * rising);
    } else if (offset > 0 && rising > 0) {
        inertiaTop -= up * (rising * 0.5f);
        if (rising <= ThrowingSpd) return;
        // A rebound of 30 gives the car min(10, 30 * 0.4) = 10 upwards, one of 20 gives 8. OnAir
        // comes after the push, because it trims the upward speed and ends the contact.
        spd += up * std::min(ThrowingSpd, rising * ThrownShare);
        OnAir();
    }
}

void CarPhysic::TiltBody(Vector3 up, Vector3 top, float lift) {
    const Quaternion towardTop = Quaternion::FromToRotation(up, Car().InverseTransformDirection(top));
    const Quaternion tilt = Quaternion::Lerp(Quaternion::Identity, towardTop, top.Length() * TiltShare);
    for (size_t i = 0; i < wheels.size(); ++i) additionalSuspension[i] = (tilt * wheels[i].dirPlaneFromCenter).y;
    const auto [lowest, highest] = std::ranges::minmax(additionalSuspension);

    // Travel beyond the springs' reach comes out of the lift first, then out of the tilt.
    const float spread = highest - lowest;
    // With max_suspension 1, lift 0.9 and spread 0.3, the excess is 0.2: the lowest spring drops
    // to 0.7, the highest ends at 1, and the body sits midway at 0.85. Lift is smaller than excess
    // only when the spread exceeds max_suspension, so a spread of 0 never becomes the divisor.
    const float excess = std::max(0.f, lift + spread - max_suspension);
    const float scale = lift < excess ? max_suspension / spread : 1;
    lift = std::max(0.f, lift - excess) + spread * 0.5f;

    std::array<Vector3, 4> corner;
    for (size_t i = 0; i < wheels.size(); ++i) {
        additionalSuspension[i] = (additionalSuspension[i] - lowest) * scale;
        corner[i] = wheels[i].originLocal.WithY(lift + additionalSuspension[i]);
    }
    // Wheels 0 and 1 are in front, 1 and 3 on the right. The common lift cancels out in both
    // differences, so just the spring offsets turn the body.
    const Vector3 forward = (corner[0] + corner[1] - corner[2] - corner[3]) * 0.5f;
    const Vector3 across = (corner[1] + corner[3] - corner[0] - corner[2]) * 0.5f;
    body->SetLocalRotation(Quaternion::LookRotation(forward, Vector3::Cross(forward, across)));
    body->SetLocalPosition({0, lift, 0});
}

/// In the air it is the body that flies steadily, and the wheels that move against it.
void CarPhysic::RightBodyInAir(float lift) {
    body->SetLocalRotation(Quaternion::Lerp(body->LocalRotation(), Quaternion::Identity, Time::Delta()));
    const Vector3 raised(0, lift, 0);
    // The car takes over the change in lift, so the body keeps its place in the world: if lift
    // falls by 0.05, the car moves up by 0.05. The old local position must be read before it is
    // overwritten.
    Move(driftPivot->Rotation() * (body->LocalPosition() - raised));
    body->SetLocalPosition(raised);
}

void CarPhysic::OnWheel() {
    if (scalarForward > STANDING_SPD) {
        angleWheel += scalarForward * (isDrift ? DriftSpinFactor : 1) * scalar2Angle * Time::Delta();
        angleWheel = Math::Repeat(angleWheel, 360);
    }
    const Quaternion spin = Quaternion::AngleAxis(angleWheel, Vector3::Right);
    const Quaternion steeredSpin = Quaternion::AngleAxis(steering * WheelDegreesPerSteering, Vector3::Up) * spin;
    // A right wheel is a left one turned half way round.
    constexpr Quaternion Mirrored{0, 1, 0, 0};
    for (int index = 0; const Wheel& wheel : wheels) {
        const Quaternion asLeft = wheel.steering ? steeredSpin : spin;
        wheel.transform->SetLocalRotation(wheel.isRight ? asLeft * Mirrored : asLeft);
        if (wheel.timeToContact.Elapsed() < LandingSparkSeconds)
            CarEffects::LandingSpark.Show(driving->uid, index, wheel.CalcSurfacePos(-Car().Up()));
        ++index;
    }
}

// The exchange stands first in the condition, so isAccelate is cleared on each call and must be
// set again for the next. The ghost's comparison needs prevSpdKm before it is replaced.
void CarPhysic::OnFinalize() {
    // A ghost has no pedal, so speeding up counts.
    const bool accelerating = std::exchange(isAccelate, false) || (exclusiveGhost && spdKm > prevSpdKm);
    const float earlierSpdKm = std::exchange(prevSpdKm, spdKm);
    prevSpd = spd;

    const bool leavesTraces = driving->visualSection && !isAbalone && (driving->isRacer || exclusiveGhost);
    // Called even when no traces are wanted, since passing false is what gives back marks the
    // wheels still hold.
    UpdateSkidMarks(leavesTraces && isDrift);
    if (leavesTraces && accelerating && WantsSmoke(earlierSpdKm)) SmokeWheels(RoadSmoke());
}

bool CarPhysic::WantsSmoke(float earlierSpdKm) const {
    if (!IsAudible() || race->isRainy) return false;
    return track->offroad ? isDrift : spdKm < maxSpdKm * SmokingSpdShare && spdKm > earlierSpdKm;
}

void CarPhysic::SmokeWheels(const CarEffect& smoke, int firstOption) const {
    for (int option = firstOption; const Wheel& wheel : wheels)
        smoke.Show(driving->uid, option++, wheel.CalcSurfacePos(Vector3::Up));
}

void CarPhysic::UpdateSkidMarks(bool drifting) {
    if (!carEffectHooks.hasSkidMarks || !carEffectHooks.hasSkidMarks()) return;
    // One front wheel's mark would lie on another's.
    const Wheel* unmarked = drifting ? &wheels[MathV::Crossy(driftPivot->Forward(), spd) < 0 ? 0 : 1] : nullptr;
    const Vector3 carDown = drifting ? Vector3::Down - MathV::ALIVE(Car().Right(), Vector3::Down) : Vector3::Down;
    for (Wheel& wheel : wheels) {
        if (!drifting || !wheel.isContact || &wheel == unmarked) {
            // Lifting off, ending the drift or becoming the unmarked wheel gives the mark back.
            // The pointer is cleared with it, so a mark is released once and the next contact
            // takes a new one.
            if (wheel.skidmark) carEffectHooks.releaseSkidMark(std::exchange(wheel.skidmark, nullptr));
            continue;
        }
        if (!wheel.skidmark)
            wheel.skidmark =
                carEffectHooks.takeSkidMark(skidMarkName.assign(Name()).append("_").append(wheel.transform->Name()));
        if (!wheel.skidmark) continue;
        const Vector3 tyre = wheel.CalcSurfacePos(carDown);
        carEffectHooks.addSkidMark(wheel.skidmark, driving->idxTrk, driving->meter, tyre.WithY(GroundHeight(tyre)));
    }
}
