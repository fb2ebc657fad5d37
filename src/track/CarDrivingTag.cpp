/*
 * Swaps a running car for the next one of its team without changing the standings. TagOut consumes
 * nextTagin, lets DropIn place the newcomer on the track, and passes on control, race places and
 * booster charge. The old car then leaves through _OnTagOut, which spins it as a ghost for a
 * moment before switching it off.
 */
#include "track/CarDriving.h"

#include "engine/core/Random.h"
#include "track/CarCamera.h"
#include "track/CarPhysic.h"
#include "track/RaceContext.h"
#include "track/RaceRules.h"
#include "track/Track.h"
#include "ui/Damp.h"
#include "ui/Sounds.h"
#include "wire/MathV.h"

namespace {

/// The incoming car drops in behind and above the outgoing one, leaning to one side.
constexpr float TAGIN_SPD = 27;
constexpr float TAGIN_POS_V = -4;
constexpr float TAGIN_POS_U = 3;
constexpr float LeanDegrees = 20;

constexpr float TAGOUT_LENGTH = 1;
constexpr float SpinDegrees = 120;
constexpr float SpinSmoothSeconds = 0.5f;

constexpr float BrakeVolume = 1.2f;
constexpr float FabricDelaySeconds = 0.3f;
constexpr float FabricVolume = 1.4f;
constexpr float SlowMotionScale = 0.05f;
constexpr float SlowMotionRealSeconds = 1;
constexpr float SlowMotionDelaySeconds = 0.45f;
constexpr float CaptionDelaySeconds = 0.3f;
constexpr float CaptionSeconds = 1.2f;

float EitherWay(float degrees) { return Random::Range(0, 2) == 0 ? degrees : -degrees; }

}  // namespace

void CarDriving::TagOut() {
    if (!nextTagin) return;
    CarDriving& next = *std::exchange(nextTagin, nullptr);
    DropIn(next);
    const Ref<CarDriving> self = this;
    // The newcomer takes over the old car's slot in both orders, so no other car changes place.
    std::ranges::replace(race->sorted, self, Ref(&next));
    std::ranges::replace(race->sortedRacer, self, Ref(&next));
    if (identity == Identity::Control) next.ControlBySelf();
    if (identity == Identity::AI) next.ControlByAI();
    next.SetEnabled(true);
    next.Car().SetActive(true);

    race->HandOver(self, &next);
    if (isMyTeam) AnnounceTagIn(next);
    // Copied before EndBoost below, which sets this car's boosterAdditional to 0. The extra time
    // is cut to what the new car can hold: 3 against a boosterExtraSec of 2 gives 2.
    next.physic->boosterFilled = physic->boosterFilled;
    next.physic->boosterAdditional = std::min(next.physic->boosterExtraSec, physic->boosterAdditional);

    if (physic->isBooster) EndBoost();
    tagoutBreaking = true;
    // This last state carries the lap that makes the peers hand over too.
    if (std::exchange(sendToNet, false)) _SendToNet();
    if (race->Rules().type == Tolvenmark::ERaceType::PvPTag) race->HandOverNet(hostID, &next);
    Start(_OnTagOut());
}

void CarDriving::DropIn(CarDriving& next) const {
    next.laps = laps;
    next.enableNextLap = false;
    next.posAll = posAll;
    next.posRacer = posRacer;

    const Vector3 up = track->U(idxTrk, rateTrk).Normalized();
    // Velocity without its part along the road's up, so the new car faces where the old one was
    // travelling, not where a drifting body points.
    const Vector3 ahead = (physic->spd - MathV::ALIVE(up, physic->spd)).Normalized();
    const Vector3 position = Car().LocalPosition() + ahead * TAGIN_POS_V + up * TAGIN_POS_U;
    next.Car().SetLocalPosition(position);
    next.Car().SetLocalRotation(
        Quaternion::LookRotation(ahead, Quaternion::AngleAxis(EitherWay(LeanDegrees), ahead) * up));
    // The drop point may lie behind the start line, so the distance wraps: meter 2 less 4 on a
    // track of 1000 becomes 998.
    track->Locate(Math::Repeat(meter + TAGIN_POS_V, track->total_distance), position, next.idxTrk, next.rateTrk);
    next.meter = track->TD(next.idxTrk, next.rateTrk);

    next.steeringRate = steeringRate;
    next.traceTarget = traceTarget;
    next.physic->spd = ahead * TAGIN_SPD;
    next.physic->steering = physic->steering;
    next.physic->contact2Drift = true;
}

void CarDriving::AnnounceTagIn(CarDriving& next) const {
    cam->Tag(&next);
    Sounds::Play("break", BrakeVolume);
    Sounds::PlayDelayed(FabricDelaySeconds, "fabric", FabricVolume);
    Sounds::RewindMusic();
    // A PvPTag race gets the camera and the sounds, but no slow motion and no caption.
    if (race->Rules().type == Tolvenmark::ERaceType::PvPTag) return;
    race->AddTimerDelayed(SlowMotionScale, SlowMotionRealSeconds, SlowMotionDelaySeconds);
    // Cutting at the last bracket turns Name(12) into Name; a name without a bracket stays whole.
    const std::string carName = next.Name().substr(0, next.Name().rfind('('));  // without its id
    race->IntroduceTagIn(carName, CaptionDelaySeconds, CaptionSeconds);
}

Routine CarDriving::_OnTagOut() {
    const float spunTo = EitherWay(SpinDegrees);
    isGhostMode = true;
    // SmoothDamp carries its speed from frame to frame in here, so it has to live outside the
    // loop.
    float spinSpd = 0;
    for (float elapsed = 0; elapsed < TAGOUT_LENGTH; elapsed += Time::Delta()) {
        physic->isDrift = true;
        physic->driftAngle = Math::SmoothDamp(physic->driftAngle, spunTo, spinSpd, SpinSmoothSeconds, Time::Delta());
        Damp::ing10.Worldtime(physic->spd);
        co_await NextFrame();
    }
    Car().SetActive(false);
}
