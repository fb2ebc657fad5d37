#include "track/CarPhysic.h"

#include "track/CarCamera.h"
#include "track/CarDriving.h"
#include "track/CarPresence.h"
#include "track/RaceContext.h"
#include "track/Track.h"
#include "wire/MathV.h"

using Tolvenmark::ESuggestType;

namespace {

constexpr float ReachMetres = 12;
/// A lead in power of START_GAP plus GROW_GAP times the greater power would shift the whole hit to the other car.
constexpr float HIT_POWER_START_GAP = 3;
constexpr float HIT_POWER_GROW_GAP = 0.2f;
constexpr float MinShare = 0.1f;
constexpr float MaxShare = 0.9f;
/// The share of a push at the very nose that turns the car instead of moving it.
constexpr float HIT_ROT_RATE = 0.8f;
constexpr float HIT_BOUNCE = 1.5f;
/// How much of the relative speed counts whatever its direction; the rest counts only along the hit.
constexpr float RubbingShare = 0.2f;
constexpr float FenceReboundSpd = 1.5f;
constexpr float TrafficFlippingKm = 150;

constexpr float HitVolume = 1.5f;
constexpr float HitQuake = 0.2f;
constexpr float HitQuakePerSpd = 0.02f;

Vector3 Level(Vector2 ground) { return {ground.x, 0, ground.y}; }

}  // namespace

/// A car's footprint: a segment along its heading, swept by a circle of half its width.
struct CarPhysic::Capsule {
    /// 0 in the rear half, rising to 1 at the front end.
    float Frontness(Vector2 point) const {
        const float length = Vector2::Distance(back, front);
        return length > 0 ? std::max(0.f, (Vector2::Distance(back, point) / length - 0.5f) * 2) : 0;
    }

    Vector2 back, front;
    float radius;
};

CarPhysic::Capsule CarPhysic::CalcCenter() const {
    const Vector3 extents = bounds.Extents();
    const Vector2 middle = Car().LocalPosition().XZ();
    const Vector2 toFront = driftPivot->Forward().XZ() * ((extents.z - extents.x) * sizeBounds);
    return {middle - toFront, middle + toFront, extents.x * sizeBounds};
}

float CarPhysic::CalcDmgRate(float power, float oppPower) {
    const float decisiveLead = std::max(power, oppPower) * HIT_POWER_GROW_GAP + HIT_POWER_START_GAP;
    return Math::Clamp(0.5f - (power - oppPower) / decisiveLead * 0.5f, MinShare, MaxShare);
}

/// A car that carries an item gives way to the player entirely.
float CarPhysic::_cals_dmg_rate(const CarPhysic& opp) const {
    if (driving->IsTraceCar() && !driving->fixPosRacer && opp.driving->laden) return 0;
    if (opp.driving->IsTraceCar() && !opp.driving->fixPosRacer && driving->laden) return 1;
    return CalcDmgRate(power, opp.power);
}

/// Each pair is tested once a frame, by the car behind.
void CarPhysic::OnCheckHit() {
    if (driving->isGhostMode || isAbalone) return;
    for (int ahead = 1; ahead <= std::ssize(race->sorted); ++ahead)
        if (!OnCheckHit(*race->CarByOrder(driving->posAll - ahead)->physic)) break;
}

/// False when no car beyond this one can be in reach.
bool CarPhysic::OnCheckHit(CarPhysic& opp) {
    if (&opp == this) return false;
    const CarDriving& other = *opp.driving;
    const float otherMeter = other.meter < driving->meter ? other.meter + track->total_distance : other.meter;
    if (otherMeter > driving->meter + ReachMetres) return false;
    if (!other.visualSection || other.isGhostMode || opp.isAbalone) return true;
    if (std::min(sizeBounds, opp.sizeBounds) < MathV::SMALL_NUM) return true;

    const Capsule mine = CalcCenter();
    const Capsule theirs = opp.CalcCenter();
    Vector2 onMine, onTheirs;
    MathV::IntersectionSegments(mine.back, mine.front, theirs.back, theirs.front, onMine, onTheirs);
    const Vector2 gap = onTheirs - onMine;
    const float depth = mine.radius + theirs.radius - gap.Length();
    if (depth <= 0) return true;

    const Vector2 normal = gap.Normalized();
    const Vector2 contact = onMine + gap * (mine.radius / (mine.radius + theirs.radius));
    const float share = _cals_dmg_rate(opp);
    GiveWay(opp, contact, normal * -depth, share, mine.Frontness(onMine));
    opp.GiveWay(*this, contact, normal * depth, 1 - share, theirs.Frontness(onTheirs));
    ReportHit(opp, contact, ExchangeSpeed(opp, normal, share));
    return true;
}

/// Takes this car's share of the push that would part the two.
void CarPhysic::GiveWay(const CarPhysic& opp, Vector2 contact, Vector2 push, float share, float frontness) {
    if (share <= 0) return;
    if (share > 0.5f) {
        timeToHitCar.Reset();
        if (opp.driving->IsTraceCar()) timeToHitTraceCar.Reset();
    }
    const Vector2 turning = push * (share * HIT_ROT_RATE * frontness);
    const Vector2 lever = contact - Car().LocalPosition().XZ();
    const float angle = Vector2::Angle(lever, lever + turning);
    Yaw(MathV::Crossy(lever, lever + turning) < 0 ? -angle : angle);
    Move(Level(push * share - turning));
}

/// Gives the speed of the impact.
float CarPhysic::ExchangeSpeed(CarPhysic& opp, Vector2 normal, float share) {
    const Vector3 relative = MathV::PLANE3(spd - opp.spd);
    const Vector3 impact = MathV::ALIVE(Level(normal), relative) * (1 - RubbingShare) + relative * RubbingShare;
    const float impactSpd = impact.Length();
    const bool isStrong = impactSpd > hitSoundSpd;
    const float bounce = isStrong ? std::min(HIT_BOUNCE, impactSpd * hitInvSoundSpd)
                                  : MathV::RATE_DEC(std::min(1.f, impactSpd * hitInvSoundSpd));
    spd -= impact * (bounce * share);
    opp.spd += impact * (bounce * (1 - share));
    if (isStrong) {
        PlayHit(opp, impact);
        driving->isHitForNet = true;
        CheckAbalone(opp, share, 1 - share, impactSpd * bounce);
    }
    // A car pressed against the fence pushes back on the one that pins it.
    spd -= opp.pushByFence * FenceReboundSpd;
    opp.spd -= pushByFence * FenceReboundSpd;
    return impactSpd;
}

void CarPhysic::PlayHit(CarPhysic& opp, Vector3 impact) {
    const bool isPlayer = driving->IsTraceCar();
    if (!driving->visualSection || !sound || (!isPlayer && !opp.driving->IsTraceCar())) return;
    if (const Ref<CarVoice> heard = isPlayer ? sound : opp.sound) heard->Play2D("hitcar", HitVolume);
    const float amount = impact.Length() * HitQuakePerSpd + HitQuake;
    driving->cam->Quake(impact.Normalized() * (isPlayer ? amount : -amount));
}

void CarPhysic::ReportHit(CarPhysic& opp, Vector2 contact, float impactSpd) {
    if (driving->IsTraceCar() || opp.driving->IsTraceCar()) {
        const Ref<CarDriving> player = race->traceCar;
        const Ref<CarDriving> other = player == driving ? opp.driving : driving;
        if (other == race->criminalCar) race->DamageToEscapeCar(impactSpd);
        if (other->laden && !player->fixPosRacer) other->StolenBy(player);
    }
    if (driving->visualSection) {
        const float height = (Car().LocalPosition().y + opp.Car().LocalPosition().y) * 0.5f;
        CarEffects::Spark.Show(driving->uid, opp.driving->uid, Level(contact).WithY(height),
                               Quaternion::FromToRotation(Vector3::Forward, spd + opp.spd));
    }
    if (driving->isMyTeam || opp.driving->isMyTeam) {
        race->SuggestHit(ESuggestType::AllCarCrashCntLess);
        if (driving->isRacer && opp.driving->isRacer) race->SuggestHit(ESuggestType::RacerCarCrashCntLess);
    }
}

void CarPhysic::CheckAbalone(CarPhysic& opp, float rateDmgThis, float rateDmgOpp, float bouncePower) {
    CarPhysic& victim = rateDmgThis >= rateDmgOpp ? *this : opp;
    const CarPhysic& hitter = &victim == this ? opp : *this;
    if (!race->isGo || !victim.enableAbalone || victim.isBooster || Time::Level() < victim.enableAbaloneTime) return;
    if (victim.driving->identity == CarDriving::Identity::Traffic) {
        const bool topplesTraffic = race->isPoliceSupport ? hitter.driving == race->criminalCar
                                                          : hitter.isBooster && hitter.spdKm >= TrafficFlippingKm;
        if (!topplesTraffic) return;
    }

    const float strength = std::max(rateDmgThis, rateDmgOpp) * bouncePower;
    const float factor = victim.timeToHitFence.Elapsed() < STRONG_HIT_TIME_FOR_ABALONE ? CombinedHitFactor() : 1;
    if (strength * factor <= SPD_FOR_ABALONE) return;
    const int level = driving == race->criminalCar ? MAX_LV_ABALONE : GetAbaloneLv(strength);
    victim.StartAbalone(level, driving->IsTraceCar() || opp.driving->IsTraceCar());
    if (hitter.driving->IsTraceCar()) race->AbaloneByMe();
}
