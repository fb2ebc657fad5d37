#include "track/CarPhysic.h"

#include "track/CarCamera.h"
#include "track/CarDriving.h"
#include "track/CarPresence.h"
#include "track/RaceContext.h"
#include "track/Track.h"
#include "wire/MathV.h"

namespace {

constexpr float TouchingGapMetres = 0.02f;
/// Only a flight longer than this lands with sparks and a thud.
constexpr float LongFlightSeconds = 0.5f;

/// What a take-off loses of its upward speed: a fixed push or a share, whichever is more. Each grows over a range of
/// speeds (x to y, in m/s), and z is its size.
constexpr Vector3 FLY_LIMIT_PUSH_Y{55.555553f, 111.11111f, 17};
constexpr Vector3 FLY_LIMIT_REDUCE_RATE_Y{20.833332f, 104.166664f, 0.8f};
constexpr float HoldLostPerJumpRate = 0.1f;

constexpr float LandingInertiaFactor = 1.2f;
constexpr float ThudVolume = 0.5f;
constexpr float ThudVolumePerMetre = 0.4f;
constexpr float LandingQuakePerSpd = 0.05f;

struct WeightedMean {
    void Add(Vector3 value, int votes) {
        sum += value * static_cast<float>(votes);
        weight += votes;
    }
    Vector3 Get() const { return sum / static_cast<float>(weight); }

    Vector3 sum;
    int weight = 0;
};

}  // namespace

/// Where the ground puts the middle of the wheels, and how it turns them.
struct CarPhysic::Stance {
    Vector3 middle, forward, right;
};

void CarPhysic::OnContact() {
    numContact = 0;
    recentJumpRate = track->J_SAFE(driving->idxTrk);
    if (recentJumpRate == 0 && isContact)
        Stand(FollowRoad());
    else if (const std::optional<Stance> stance = TestWheels())
        Stand(*stance);
    else
        OnAir();
}

/// Away from jumps a car on the ground stays on it, at the cost of one height lookup.
CarPhysic::Stance CarPhysic::FollowRoad() {
    for (Wheel& wheel : wheels) Touch(wheel);
    const SceneObject& pivot = *driftPivot;
    const Vector3 middle = pivot.TransformPoint(centerWheels);
    const Vector3 up = track->U(driving->idxTrk, driving->rateTrk);
    const Vector3 forward = pivot.Forward();
    const Vector3 right = pivot.Right();
    return {middle.WithY(GroundHeight(middle) + centerWheels.y), forward - MathV::ALIVE(up, forward),
            right - MathV::ALIVE(up, right)};
}

/// Each wheel estimates the car's middle and axes, with a vote for every wheel of that estimate that touches.
std::optional<CarPhysic::Stance> CarPhysic::TestWheels() {
    const Vector3 carDown = Vector3::Down - MathV::ALIVE(driftPivot->Right(), Vector3::Down);
    for (Wheel& wheel : wheels) {
        const Vector3 tyre = wheel.CalcSurfacePos(carDown);
        const float gap = tyre.y - GroundHeight(tyre);
        wheel.cachedPosition = wheel.transform->Position();
        if (gap < TouchingGapMetres) {
            Touch(wheel);
            wheel.cachedPosition.y -= gap;
        } else {
            wheel.isContact = false;
        }
    }
    if (numContact == 0) return std::nullopt;

    WeightedMean middle, forward, right;
    for (size_t index = 0; index < wheels.size(); ++index) {
        const Wheel& wheel = wheels[index];
        const Wheel& sameAxle = wheels[index ^ 1];
        const Wheel& sameSide = wheels[index ^ 2];
        const Vector3 acrossAxle = (sameAxle.cachedPosition - wheel.cachedPosition).Normalized();
        const Vector3 alongSide = (sameSide.cachedPosition - wheel.cachedPosition).Normalized();
        middle.Add(wheel.cachedPosition + acrossAxle * hHalfWithWheels + alongSide * vHalfWithWheels,
                   wheel.isContact + sameAxle.isContact + sameSide.isContact);
        right.Add(wheel.isRight ? -acrossAxle : acrossAxle, wheel.isContact + sameAxle.isContact);
        forward.Add(wheel.steering ? -alongSide : alongSide, wheel.isContact + sameSide.isContact);
    }
    return Stance{middle.Get(), forward.Get(), right.Get()};
}

void CarPhysic::Stand(const Stance& stance) {
    SceneObject& car = Car();
    const bool grounded = numContact >= 3;
    if (!grounded || scalarForward > STANDING_SPD) {
        const Quaternion onRoad =
            Quaternion::LookRotation(stance.forward, Vector3::Cross(stance.forward, stance.right));
        car.SetLocalRotation(onRoad * driftPivot->LocalRotation().Inverse());
    }
    const Vector3 position = stance.middle - driftPivot->Rotation() * centerWheels;
    if (grounded && !isContact) {
        // The spray looks at the contact flag, so it is set first.
        isContact = true;
        RefreshSpray(false);
        OnHitGround();
        if (std::exchange(contact2Drift, false)) isDrift = true;
    }
    car.SetLocalPosition(isContact ? car.LocalPosition().WithY(position.y) : position);
}

void CarPhysic::Touch(Wheel& wheel) {
    if (!wheel.isContact) OnWheelContact(wheel);
    wheel.isContact = true;
    ++numContact;
}

void CarPhysic::OnWheelContact(Wheel& wheel) {
    if (std::exchange(wheel.isContactEffect, false) && timeToAir.Elapsed() > LongFlightSeconds)
        wheel.timeToContact.Reset();
}

/// Cuts the upward speed, so that cars hug crests and fly only where the track has a jump.
void CarPhysic::OnAir() {
    if (!isContact) return;
    const float speed = spd.Length();
    const float hold = 1 - HoldLostPerJumpRate * static_cast<float>(track->J(driving->idxTrk));
    const float push = Math::InverseLerp(FLY_LIMIT_PUSH_Y.x, FLY_LIMIT_PUSH_Y.y, speed);
    const float reduce = Math::InverseLerp(FLY_LIMIT_REDUCE_RATE_Y.x, FLY_LIMIT_REDUCE_RATE_Y.y, speed);
    spd.y -= std::max({0.f, spd.y * (hold + reduce) * FLY_LIMIT_REDUCE_RATE_Y.z, (hold + push) * FLY_LIMIT_PUSH_Y.z});

    isContact = isDrift = false;
    contact2Drift = true;
    RefreshSpray(false);
    OnAirEvent();
}

void CarPhysic::OnAirEvent() {
    timeToAir.Reset();
    for (Wheel& wheel : wheels) wheel.isContactEffect = true;
}

void CarPhysic::OnHitGround() {
    if (!driving->visualSection) return;
    const Vector3 up = Car().Up();
    const float topHeight = Vector3::Dot(up, freeTop - Car().LocalPosition());
    if (topHeight > 1) freeTop -= up * (topHeight - 1);
    inertiaTop = MathV::ALIVE(up, spd * LandingInertiaFactor);

    const float flight = timeToAir.Elapsed();
    if (sound && flight > LongFlightSeconds) sound->Play3D("hitground", topHeight * ThudVolumePerMetre + ThudVolume);
    const float jolt = -spd.y * std::min(flight / LongFlightSeconds, 1.f);
    if (driving->IsTraceCar() && jolt > 0) race->RaceCamera()->Quake(Vector3::Down * (jolt * LandingQuakePerSpd));
}
