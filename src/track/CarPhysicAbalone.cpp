/*
 * Plans a roll-over as a chain of hops with a landing for each, then plays it frame by frame in
 * place of the driving stages. The driving device draws the plan with random numbers, so ghosts
 * and peers get the finished plan and do not compute their own. Both ways of starting fill the
 * same hop and landing lists and end in BeginFirstHop; from there OnAbalone walks through the
 * lists by one shared index. Hops are kept in level time here and on the race clock in records,
 * and are converted at each crossing.
 */
#include "track/CarPhysic.h"

#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "track/CarCamera.h"
#include "track/CarDriving.h"
#include "track/CarPresence.h"
#include "track/RaceContext.h"
#include "track/RaceRules.h"
#include "track/Track.h"
#include "wire/MathV.h"

namespace {

/// Metres travelled for each turn: from a standstill, and from 1 / FullTravelFactor of the top speed on.
constexpr float MIN_MOVE_ABALONE = 14;
constexpr float MAX_MOVE_ABALONE = 28;
constexpr float FullTravelFactor = 1.4f;
constexpr float GRAVITY_ABALONE = 3;
/// Seconds after a roll-over in which the car cannot be turned over again.
constexpr float PROTECT_ABALONE_TIME = 5;
constexpr float PROTECT_ABALONE_TIME_PVP = 20;

constexpr int MinHitLevel = 3;
constexpr float LevelsPerSpd = 0.15f;
/// Each hop is this much shorter than the one before.
constexpr float HopStepSeconds = 0.1f;
constexpr float MinFirstHopSeconds = 0.5f;
constexpr float FenceMarginMetres = 2;
constexpr float EndYawDegrees = 80;
constexpr float EndScatterDegrees = 60;

constexpr float CrashVolume = 12;
constexpr float QuakeReachMetres = 50;
constexpr float QuakeFadeMetres = 100;
constexpr float QuakePerSpd = 0.02f;
constexpr float GlassSeconds = 0.15f;
constexpr int TumbleSmokeOption = 10;

constexpr float PlayerHitSeconds = 0.1f;
constexpr float SlowMotionScale = 0.07f;
constexpr float SlowMotionRealSeconds = 0.8f;
constexpr float SlowMotionDelaySeconds = 0.1f;

// Longer hops rise more than in proportion: 0.8 s gives (0.64 + 0.8) * 1.5 = 2.16 m, 0.2 s only
// 0.36 m.
float _AbaloneHeightByTimeLength(float seconds) { return (seconds * seconds + seconds) * GRAVITY_ABALONE * 0.5f; }

float RandomSign() { return Random::Range(0, 2) == 1 ? 1 : -1; }

/// The stretch across the road in which a tumbling car may land.
std::pair<Vector3, Vector3> LandingLimits(const Track& track, int idx, float rate) {
    const Vector3 margin = track.H(idx, rate) * FenceMarginMetres;
    return {track.LF(idx, rate) + margin, track.RF(idx, rate) - margin};
}

/// Where a hop from `from` comes down; the track position follows it there.
Vector3 LandingOf(const Track& track, Vector3 from, Vector3 travel, int& idx, float& rate) {
    const Vector3 aim = from + travel;
    track.Locate(track.TD(idx, rate), aim, idx, rate);
    // Read after Locate, so that the limits belong to the place aimed at and not to the take-off.
    const auto [left, right] = LandingLimits(track, idx, rate);
    // Metres from the left limit towards the right one; a negative value means that the aim lies
    // beyond the left.
    const float across = Vector3::Dot((right - left).Normalized(), aim - left);
    if (across >= 0 && across <= Vector3::Distance(left, right))
        return aim.WithY(track.HEIGHT_BY_GRID(track.TD(idx, rate), aim));

    const Vector3 limit = across < 0 ? left : right;
    // What the straight way to the limit leaves of the travel: 28 m with the limit 20 m away
    // leaves 8. With nothing left, the hop ends at the limit itself.
    const float unspent = travel.Length() - Vector3::Distance(limit, from);
    if (unspent <= 0) return limit;
    track.F(idx, rate, unspent);
    const auto [furtherLeft, furtherRight] = LandingLimits(track, idx, rate);
    return across < 0 ? furtherLeft : furtherRight;
}

}  // namespace

// Yields levels 3 to 6. A value of 36 or less gives 3, and 50 gives 3 + 2, as 14 * 0.15 = 2.1 is
// cut to 2; from about 56 on it stays at 6.
int CarPhysic::GetAbaloneLv(float dot) {
    const float extraLevels = Math::Clamp((dot - SPD_FOR_ABALONE) * LevelsPerSpd, 0, MAX_LV_ABALONE - MinHitLevel);
    return MinHitLevel + Math::TruncateToInt(extraLevels);
}

void CarPhysic::StartAbalone(int lvAbalone, bool isTraceCarHit) {
    // Receivers drop a record whose id is not above the last one they took, so each roll-over
    // needs a new id.
    ++idAbalone;
    const int level = Math::Clamp(lvAbalone, 1, MAX_LV_ABALONE);
    LeaveGroundTumbling();
    if (driving == race->criminalCar) race->OnAbalone();
    if (IsAudible()) sound->Play3D("abalone0", CrashVolume);

    // Copies, because planning runs ahead to the last landing while the car itself is still at the
    // take-off.
    int idx = driving->idxTrk;
    float rate = driving->rateTrk;
    // The order matters: the landings share out the distance by the hops' durations, and the
    // tumble needs the last landing and the track position reached there.
    PlanHops(level);
    PlanLandings(level, idx, rate);
    StageAbalone(isTraceCarHit);
    PlanTumble(level, idx, rate);
    BeginFirstHop();
    HandOnAbalone(level);
}

void CarPhysic::StartAbalone(const AbaloneInfo& info) {
    if (isAbalone || idAbalone >= info.idAbalone) return;
    // Noted before the time check, so that a record that came too late is not considered again.
    // One that arrives during another roll-over leaves the id alone.
    idAbalone = info.idAbalone;
    const float raceClock = race->RaceClock();
    if (info.endTime <= raceClock) return;

    LeaveGroundTumbling();
    scenarioAbalone = info.scenarioAbalone;
    endPosAbalone = info.endPosAbalone;
    // From race clock to level time: at level time 50 and race clock 20, a hop that began at 19.8
    // gets 49.8.
    for (Vector3& hop : scenarioAbalone) hop.x += startAbalone - raceClock;
    // Only the time that remains, so a late start fits the whole spin into it. The check above
    // keeps this divisor positive.
    timeLengthAbalone = info.endTime - raceClock;
    rotAbalone = static_cast<float>(info.lvAbalone) * 360;
    axisAbalone = info.axisAbalone;
    endRotAbalone = info.endRotAbalone;
    BeginFirstHop();
}

void CarPhysic::LeaveGroundTumbling() {
    startAbalone = Time::Level();
    isAbalone = true;
    isContact = isDrift = false;
    for (Wheel& wheel : wheels) {
        wheel.isContactEffect = true;
        wheel.isContact = false;
    }
    RefreshSpray(true);
}

void CarPhysic::PlanHops(int level) {
    scenarioAbalone.clear();
    timeLengthAbalone = 0;
    // One hop more than the level. Level 3 gives 0.5, 0.4, 0.3 and 0.2 s, 1.4 s in all; the
    // minimum lengthens the first hop of levels 1 and 2 only. The running total doubles as the
    // next start, so the hops join without gaps.
    for (int hop = 0; hop <= level; ++hop) {
        float seconds = static_cast<float>(level + 2 - hop) * HopStepSeconds;
        if (hop == 0) seconds = std::max(seconds, MinFirstHopSeconds);
        scenarioAbalone.emplace_back(startAbalone + timeLengthAbalone, seconds, _AbaloneHeightByTimeLength(seconds));
        timeLengthAbalone += seconds;
    }
}

void CarPhysic::PlanLandings(int level, int& idx, float& rate) {
    // Reaches 1 at about 71% of the top speed. At 120 of 240 km/h it is 0.5 * 1.4 = 0.7, which
    // makes 14 + 14 * 0.7 = 23.8 m a turn.
    const float spdShare = maxSpdKm > 0 ? std::min(spdKm / maxSpdKm * FullTravelFactor, 1.f) : 0;
    const float metresPerTurn = Math::LerpUnclamped(MIN_MOVE_ABALONE, MAX_MOVE_ABALONE, spdShare);
    Log::Info("Abalone Spd Rate : {}, LerpMove : {}", spdShare, metresPerTurn);

    endPosAbalone.clear();
    Vector3 position = Car().LocalPosition();
    for (const Vector3& hop : scenarioAbalone) {
        // Shares the whole distance by duration: level 3 at 23.8 m a turn covers 71.4 m, of which
        // a first hop of 0.5 s out of 1.4 s takes 25.5 m.
        float metres = static_cast<float>(level) * metresPerTurn * (hop.y / timeLengthAbalone);
        // The last hop has its own factor because PlaceInHop lets it slow down, while the others
        // keep an even pace. Comparing addresses works only while the loop variable is a
        // reference.
        if (&hop == &scenarioAbalone.back()) metres *= MathV::DEC_HALF_INTERGRAL;
        position = LandingOf(*track, position, track->V(idx, rate) * metres, idx, rate);
        endPosAbalone.push_back(position);
    }
}

void CarPhysic::StageAbalone(bool isTraceCarHit) {
    // An arrested criminal falls through to the slow motion test.
    if (driving == race->criminalCar && !race->arrested) {
        race->RaceCamera()->TryCinema(CinemaState::WithinRival, false, Owner());
        CarEffects::ShowSideMessage("ROLL", "OVER", false);
    } else if (race->enableCinema && (isTraceCarHit || timeToHitTraceCar.Elapsed() < PlayerHitSeconds)) {
        race->AddTimerDelayed(SlowMotionScale, SlowMotionRealSeconds, SlowMotionDelaySeconds);
    }
}

/// The car ends askew across the road. From three turns on it goes end over end, in the direction of travel.
void CarPhysic::PlanTumble(int level, int idx, float rate) {
    const Vector3 up = track->U(idx, rate);
    const Vector3 across = Quaternion::AngleAxis(EndYawDegrees * RandomSign(), up) * track->V(idx, rate);
    endRotAbalone = Quaternion::LookRotation(across, up);
    // Multiplied from the right, so each scatter of up to 60 degrees either way turns about the
    // car's own axis.
    for (const Vector3 axis : {Vector3::Up, Vector3::Forward})
        endRotAbalone =
            endRotAbalone * Quaternion::AngleAxis(Random::Range(-EndScatterDegrees, EndScatterDegrees), axis);
    if (race->arrested) endRotAbalone = Quaternion::AngleAxis(90 * RandomSign(), Vector3::Up) * endRotAbalone;

    // The angle is always positive, as a record carries no sign for it.
    rotAbalone = static_cast<float>(level) * 360;
    // The cross product with up gives a level axis square to the travel, so a positive angle rolls
    // the car forwards.
    const Vector3 travel = MathV::PLANE3(endPosAbalone.back() - Car().LocalPosition());
    axisAbalone = level >= MinHitLevel ? Vector3::Cross(Vector3::Up, travel) : Random::Stream().OnUnitSphere();
}

void CarPhysic::HandOnAbalone(int level) {
    // A simulated net target is sent even while recording; otherwise recording takes precedence
    // over sending.
    const bool isRecorded = driving->isRecording && !driving->simulateNetTarget;
    const bool isSent = (driving->sendToNet || driving->simulateNetTarget) && driving->IsTraceCar();
    if (!isRecorded && !isSent) return;
    // The record takes copies and shifts those to the race clock; the hops being played here stay
    // in level time.
    const AbaloneInfo info(race->RaceClock(), static_cast<uint8_t>(idAbalone), static_cast<uint8_t>(level), axisAbalone,
                           endRotAbalone, scenarioAbalone, endPosAbalone);
    if (isRecorded)
        driving->ghost.fireAbalone.push_back(info);
    else
        driving->SendAbalone(info);
}

void CarPhysic::BeginFirstHop() {
    idxScenarioAbalone = 0;
    startPosAbalone = Car().LocalPosition();
    startRotAbalone = Car().LocalRotation();
    // The height calculation moves this value into the start height, so the first hop takes off
    // without extra lift.
    endHeightAbalone = 0;
    _CalcMinHeightAbalone();
}

// The pose depends on progress alone, not on the frame before, so lost frames add no error and a
// future pose can be asked for. The spin is a multiple of 360 degrees, so once complete it adds
// nothing to the end rotation.
Quaternion CarPhysic::TumbleAt(float progress) const {
    return Quaternion::AngleAxis(rotAbalone * MathV::RATE_DEC(progress), axisAbalone) *
           Quaternion::Lerp(startRotAbalone, endRotAbalone, progress);
}

/// The lowest corner of the box, from the car's origin.
Vector3 CarPhysic::LowestCorner(Quaternion rotation) const {
    const auto downwards = [&](Vector3 axis) {
        const Vector3 turned = rotation * axis;
        return turned.y > 0 ? -turned : turned;
    };
    const Vector3 extents = bounds.Extents();
    const Vector3 up = rotation * Vector3::Up;
    // The origin lies at the bottom of the box, so an upright car needs no share of its height.
    // Overturned, the roof is lowest: a centre at 0.7 and a half height of 0.7 put it 1.4 m below
    // the origin.
    const Vector3 toRoof = up.y > 0 ? Vector3::Zero : up * (bounds.Center().y + extents.y);
    return downwards(Vector3::Right) * extents.x + toRoof + downwards(Vector3::Forward) * extents.z;
}

/// Finds how high the car must be at the end of this hop for its box to clear the road.
void CarPhysic::_CalcMinHeightAbalone() {
    const Vector3 hop = scenarioAbalone[idxScenarioAbalone];
    const Quaternion landing = TumbleAt(Math::Clamp01((hop.x + hop.y - startAbalone) / timeLengthAbalone));
    const float overturned = 1 - (landing * Vector3::Up).y;
    startHeightAbalone = endHeightAbalone;
    // Subtracts the lift that PlaceInHop adds for turning about the roof. Upside down with that
    // box, the corner is at -1.4 and the lift is 2 * 0.7 * 2 = 2.8, so this gives 1.4 - 2.8 =
    // -1.4; together they raise the origin by 1.4 m and the roof just touches.
    endHeightAbalone = -LowestCorner(landing).y - overturned * bounds.Center().y * 2;
}

Vector3 CarPhysic::_GetContactPos() const {
    const Vector3 corner = Car().LocalPosition() + LowestCorner(Car().Rotation());
    return corner.WithY(GroundHeight(corner));
}

void CarPhysic::OnAbalone() {
    const float progress = Math::Clamp01((Time::Level() - startAbalone) / timeLengthAbalone);
    // Passes at most one hop a frame, so a replay that starts late catches up over several frames.
    if (const Vector3 hop = scenarioAbalone[idxScenarioAbalone]; Time::Level() >= hop.x + hop.y) {
        startPosAbalone = endPosAbalone[idxScenarioAbalone];
        // Returning at once keeps the code below from indexing past the last hop.
        if (++idxScenarioAbalone == scenarioAbalone.size()) return EndAbalone();
        BeginNextHop();
    }
    PlaceInHop(progress);
    if (driving->visualSection) ShowTumble();
    // Ends on total time too, in case the index still lags behind after a late start.
    if (progress >= 1) EndAbalone();
}

void CarPhysic::BeginNextHop() {
    if (const Ref<Camera> camera = Camera::Main(); camera && driving->visualSection) {
        // The push is against the travel and fades with distance: 30 m/s seen from 20 m gives 30 *
        // 0.02 * 0.8 = 0.48. It has halved at 50 m, where it is cut off.
        const float metres = Vector3::Distance(camera->Owner()->Position(), Car().Position());
        if (metres < QuakeReachMetres) driving->cam->Quake(spd * (-QuakePerSpd * (1 - metres / QuakeFadeMetres)));
    }
    _CalcMinHeightAbalone();
    if (IsAudible()) sound->Play3D("abalone1", CrashVolume);
}

void CarPhysic::PlaceInHop(float progress) {
    const Vector3 hop = scenarioAbalone[idxScenarioAbalone];
    const Vector3 landing = endPosAbalone[idxScenarioAbalone];
    const bool isLast = idxScenarioAbalone + 1 == scenarioAbalone.size();
    // A peer's clock may run ahead of ours, which puts the start of its first hop in the future.
    const float flown = std::max(0.f, Time::Level() - hop.x);
    const float rate = std::min(flown / hop.y, 1.f);

    prevSpd = spd;
    // The velocity is derived from the plan for others to read; the position below is not
    // integrated from it. In the last hop it falls to half its starting value.
    spd = (landing - startPosAbalone) / hop.y;
    if (isLast) spd = spd / MathV::DEC_INTERGRAL * (1 - 0.5f * rate);
    spdKm = spd.XZ().Length() * MeterSec2KMeterHour;
    // Comes after spdKm, which counts level motion only. A hop of 0.8 s starts at 0.4 * 11 = 4.4
    // m/s upwards, passes 0 halfway and ends at -4.4.
    spd.y += (hop.y * 0.5f - flown) * GRAVITY;

    SceneObject& car = Car();
    car.SetLocalRotation(TumbleAt(progress));
    Vector3 position = Vector3::LerpUnclamped(startPosAbalone, landing, isLast ? MathV::RATE_DEC(rate) : rate);
    // The sine arch is zero at both ends and reaches hop.z halfway; the blended heights keep the
    // box clear of the road at the landings.
    position.y += hop.z * std::sin(Math::Pi * rate) + Math::LerpUnclamped(startHeightAbalone, endHeightAbalone, rate);
    // The car's origin is on the ground, but it should turn about its roof.
    position += (Vector3::Up - car.Up()) * (bounds.Center().y * 2);
    car.SetLocalPosition(position);
    // Brings the car's own track position along, since planning moved only copies of it.
    track->Locate(driving->meter, position, driving->idxTrk, driving->rateTrk);
}

void CarPhysic::ShowTumble() const {
    const int hop = static_cast<int>(idxScenarioAbalone);
    // Glass flies for the first 0.15 s after a landing; the first hop has none before it. The hop
    // number in the key gives each landing its own effect.
    if (hop > 0 && Time::Level() - scenarioAbalone[hop].x < GlassSeconds) {
        CarEffects::GlassSpark.Show(driving->uid, hop, _GetContactPos());
        if (driving->render)
            CarEffects::SetColor(CarEffects::GlassSpark.Key(driving->uid, hop), driving->render->inputColor);
    }
    if (IsAudible()) SmokeWheels(RoadSmoke(), TumbleSmokeOption);
}

void CarPhysic::EndAbalone() {
    // A moment in level time, not a duration: a roll-over that ends at 100 gives 105, or 120 in a
    // race between peers. The speed is left as the last hop set it, so the driving stages carry on
    // from there.
    enableAbaloneTime = Time::Level() + (race->Rules().isP2PRace() ? PROTECT_ABALONE_TIME_PVP : PROTECT_ABALONE_TIME);
    isAbalone = false;
}
