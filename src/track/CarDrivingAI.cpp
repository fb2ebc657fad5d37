/*
 * Drives a car by computer, one _update_ai call a frame. Each frame sets traceTarget afresh from
 * the track, shifts it sideways around a car about to be hit, and turns the result into
 * model.steering, so these steps must keep their order. shunLast and steeringRate carry over
 * between frames, so that an evasion fades out and the steering builds up. A car that holds back
 * in a police race gets neither throttle nor steering here.
 */
#include "track/CarDriving.h"

#include "engine/platform/Input.h"
#include "track/CarCamera.h"
#include "track/CarPhysic.h"
#include "track/RaceContext.h"
#include "track/RaceRules.h"
#include "track/Track.h"
#include "ui/Damp.h"
#include "wire/MathV.h"

namespace {

/// Police cars leave the criminal to the player from this far behind it.
constexpr float STOP_CRIMINAL_CAR_DISTANCE = 20;
/// Each place nearer the lead makes a car save up this much more before it boosts.
constexpr float ExtraBoosterSecondsAPlace = 0.08f;

constexpr float LookAheadMetres = 10;
// At 200 km/h the car looks 200 * 0.2 + 10 = 50 m ahead, and while boosting 200 * 0.2 * 0.66 + 10
// = 36.4 m.
constexpr float LookAheadMetresPerKm = 0.2f;
constexpr float BoostingLookAheadShare = 0.66f;
/// The aim is drawn back along the car's heading, further for faster cars, and then towards the best line abreast.
constexpr float DrawBackShare = 0.4f;
constexpr float DrawBackSharePerKm = 0.001155f;
constexpr float AbreastShare = 0.45f;

constexpr float MIN_METER_CHECK_CONFLICT = 50;
constexpr float MIN_TIME_CHECK_CONFLICT = 4;
constexpr int CarsWatched = 2;
constexpr float MinClosingSpd = 0.001f;
constexpr float NoConflict = std::numeric_limits<float>::max();

/// The steering follows its aim at a rate that builds up while the aim stays on one side.
constexpr float SPD_STEERING = 0.0667f;
constexpr float SPD_OF_SPD_STEERING = 0.7f;

}  // namespace

void CarDriving::_update_ai() {
    // For looking at the smoke. Space alone is the player's booster key.
    if (Input::KeyHeld(Key::Space) && Input::KeyHeld(Key::Shift)) physic->SmokeWheels(CarEffects::Smoke);
    if (IsHoldingBack()) return;

    if (aiAccel) physic->Accel();
    if (WantsBooster()) FireBoost(false);
    AimAtBestLine();
    if (race->isGo) AvoidCars();
    _trace();
}

bool CarDriving::IsHoldingBack() const {
    const CarDriving* criminal = race->criminalCar.Get();
    if (!race->isPoliceSupport || !race->isGo || !criminal || criminal == this) return false;
    // With the criminal at 500 m this holds from 480 m on, and also for a car that has passed it.
    return meter > track->MeterNear(criminal->meter, meter) - STOP_CRIMINAL_CAR_DISTANCE;
}

bool CarDriving::WantsBooster() const {
    const CarPhysic& model = *physic;
    if (model.isBooster || model.boosterFilled < 1 || fixPosRacer) return false;
    if (identity != Identity::Control && identity != Identity::AI) return false;
    // With eight racers, posRacer 3 must have saved 5 * 0.08 = 0.4 s before it boosts, or
    // boosterExtraSec if that is less. posRacer 8 needs nothing saved and boosts once
    // boosterFilled reaches 1.
    const auto placesFromLast = static_cast<float>(std::ssize(race->sortedRacer) - posRacer);
    return model.boosterAdditional >= std::min(model.boosterExtraSec, placesFromLast * ExtraBoosterSecondsAPlace) &&
           !cam->IsBlending("Tag") && race->Rules().type != Tolvenmark::ERaceType::SupportPolice;
}

void CarDriving::AimAtBestLine() {
    const CarPhysic& model = *physic;
    // Copies, because the last step still needs the car's own place in idxTrk and rateTrk.
    int idx = idxTrk;
    float rate = rateTrk;
    track->F(idx, rate,
             model.spdKm * LookAheadMetresPerKm * (model.isBooster ? BoostingLookAheadShare : 1) + LookAheadMetres);
    Vector3 aim = track->B(idx, rate);
    if (zigzagBeforeGo != 0) {
        aim += track->H(idx, rate) * zigzagBeforeGo;
        if (race->isGo) zigzagBeforeGo = Math::MoveTowards(zigzagBeforeGo, 0, Time::Delta());
    }
    // Only the part of the way that lies ahead is shortened; the sideways part stays, so the angle
    // to steer grows. With maxSpdKm 200 the share taken off is 0.231 + 0.4 = 0.631.
    aim -= MathV::ALIVE(Car().Forward(), aim - Car().LocalPosition()) *
           (model.maxSpdKm * DrawBackSharePerKm + DrawBackShare);
    traceTarget = Vector3::LerpUnclamped(aim, track->B(idxTrk, rateTrk), AbreastShare);
}

void CarDriving::AvoidCars() {
    posThis = Car().LocalPosition().XZ();
    shunConflict = Vector2::Zero;
    timeConflict = NoConflict;
    for (int ahead = 1; ahead <= CarsWatched && ahead <= std::ssize(race->sorted); ++ahead)
        if (!_found_predict_hit(*race->CarByOrder(posAll - ahead)->physic)) break;

    // A hit 1 s away gives (4 - 1) / 4 = 0.75, one 4 s away gives 0. With no hit in sight the last
    // side step shrinks by 1 m a second instead of ending at once.
    if (timeConflict < NoConflict)
        shunLast = shunConflict * MathV::RATE_DEC((MIN_TIME_CHECK_CONFLICT - timeConflict) / MIN_TIME_CHECK_CONFLICT);
    else
        shunLast = Vector2::MoveTowards(shunLast, Vector2::Zero, Time::Delta());
    traceTarget += Vector3(shunLast.x, 0, shunLast.y);
}

/// Notes the side step that would miss the other car, if a hit is near. False when no car beyond it matters.
bool CarDriving::_found_predict_hit(const CarPhysic& opp) {
    const CarDriving& other = *opp.driving;
    if (&other == this || other.identity == Identity::Ghost) return false;
    // A car with a lower meter counts as a lap further on. On a 1000 m track, from 980 m, a car at
    // 10 m counts as 1010 m and is 30 m ahead.
    const float otherMeter = other.meter < meter ? other.meter + track->total_distance : other.meter;
    if (otherMeter > meter + MIN_METER_CHECK_CONFLICT) return false;
    if (other.laden && cam->traceCar.Get() == this) return true;

    const Vector2 closing = (opp.spd - physic->spd).XZ();
    const float closingSpd = closing.Length();
    if (closingSpd < MinClosingSpd) return true;
    const Vector3 otherPosition = other.Car().LocalPosition();
    const Vector2 offset = posThis - otherPosition.XZ();
    const Vector2 along = MathV::ALIVE2(closing / closingSpd, offset);
    const float seconds = along.Length() / closingSpd;
    // A later hit than the one already noted is passed over, so the soonest one decides the side
    // step.
    if (seconds > MIN_TIME_CHECK_CONFLICT || seconds > timeConflict) return true;
    const Vector2 miss = offset - along;
    const float clearance = physic->radiusAbout + opp.radiusAbout;
    if (miss.SqrLength() > clearance * clearance) return true;

    // Pass on the side where the other car leaves more road.
    timeConflict = seconds;
    const bool passingRight = Vector2::Dot(track->H(idxTrk, rateTrk).XZ(), miss) > 0;
    const Vector3 otherOffset = otherPosition - track->M(other.idxTrk, other.rateTrk);
    const bool otherKeepsRight = Vector3::Dot(track->H(other.idxTrk, other.rateTrk), otherOffset) > 0;
    // Brings the miss to exactly the clearance on the chosen side. With a miss of 1 m and a
    // clearance of 3 m, staying on this side takes 2 m, and crossing to the other takes 4 m.
    shunConflict = miss.Normalized() * (passingRight != otherKeepsRight ? clearance : -clearance) - miss;
    return true;
}

void CarDriving::_trace() {
    CarPhysic& model = *physic;
    if (model.numContact == 0) {
        model.steering = steeringRate = 0;
        return;
    }
    const Vector3 forward = Car().Forward();
    Vector3 toTarget = traceTarget - Car().LocalPosition();
    toTarget -= MathV::ALIVE(Car().Up(), toTarget);
    const float degrees = Vector3::Angle(forward, toTarget) * Math::Sign(MathV::Crossy(forward, toTarget));
    const float wanted = degrees * model.handling * model.handlingAbility;

    const float buildUp = SPD_OF_SPD_STEERING * Time::Delta();
    // The clamp drops the old rate when the aim changes sides: from -0.6 it goes straight to 0 and
    // builds up from there, reaching 1 after about 1.4 s.
    steeringRate = wanted > model.steering ? Math::Clamp(steeringRate + buildUp, 0, 1)
                                           : Math::Clamp(steeringRate - buildUp, -1, 0);
    // The gap is taken without its sign because steeringRate already carries the direction.
    model.steering += std::abs(wanted - model.steering) * Damp::World(steeringRate * SPD_STEERING);
    Damp::ingSteering.Worldtime(model.steering);
}
