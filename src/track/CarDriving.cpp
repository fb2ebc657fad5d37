/*
 * Carries one car through each frame in two halves. Tick lets the driver picked by SetIdentity
 * act, runs the physics stages and then brings meter, shadow and laps up to date; LateTick
 * finishes the suspension, wheels and pose before it sends, sounds and records the result. The
 * car's place is the sample idxTrk plus the share rateTrk, from which meter follows, and the
 * standings and visible windows are worked out from these. Both halves do nothing until Init has
 * set the race and the race is ready.
 */
#include "track/CarDriving.h"

#include "data/Data.h"
#include "data/VDictStaticInfo.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/Reflection.h"
#include "track/CarPhysic.h"
#include "track/CarPresence.h"
#include "track/RaceContext.h"
#include "track/RaceRules.h"
#include "track/Track.h"
#include "wire/MathV.h"

REGISTER_COMPONENT(CarDriving, Component);

namespace {

constexpr float AimAheadMetres = 30;
/// Racers roll off the grid at this share of the warm-up speed; the criminal has a head start at all of it.
constexpr float RollingStartShare = 0.75f;
constexpr float MaxZigzagMetres = 4;
/// Lap counting is armed between these shares of the lap.
constexpr float ArmingFrom = 0.3f;
constexpr float ArmingTo = 0.5f;
/// Anything less than opaque, so that the see-through materials take over at once.
constexpr float FadeStartAlpha = 0.99f;

// A start at or beyond the end means that the window wraps: from 90 to 10, samples 95 and 5 are
// inside and 50 is not. Equal ends take in every sample but that one, so -1 and -1 cover the whole
// track.
bool IsInWindow(int idx, int start, int end) {
    return start < end ? start < idx && idx < end : idx > start || idx < end;
}

int LargerFirst(float a, float b) { return (a < b) - (a > b); }

}  // namespace

void CarDriving::Describe(Type<CarDriving>& type) { type.Field("simulateNetTarget", &CarDriving::simulateNetTarget); }

void CarDriving::OnCreate() {
    physic = GetComponent<CarPhysic>();
    physic->driving = this;
}

void CarDriving::OnBegin() {
    // The race gives a car its look after `Init`.
    if (!render) render = GetComponent<CarLook>();
}

void CarDriving::Init(RaceContext& race, int16_t carID, const std::string& carName, Identity identity, bool isMyTeam,
                      float forward, float height) {
    track = Track::single;
    this->race = physic->race = &race;
    cam = race.RaceCamera();
    // Issued once, so that another Init keeps the number.
    if (uid == -1) {
        uid = race.IssueUID();
        strUid = std::to_string(uid);
    }
    Car().SetName(carName + "(" + strUid + ")");
    this->carID = carID;
    this->isMyTeam = isMyTeam;
    SetIdentity(identity);
    isRacer = identity != Identity::Ghost && identity != Identity::Traffic;
    // A car behind the line starts on lap 0 with counting armed, so its first crossing makes it
    // lap 1. One on or past the line is already on lap 1 and must first reach the arming stretch.
    laps = forward >= 0 ? 1 : 0;
    enableNextLap = forward < 0;
    PlaceOnGrid(forward, height);

    render = GetComponent<CarLook>();
    sound = GetComponent<CarVoice>();
    if (!sound && identity != Identity::Traffic) sound = CarVoice::addTo(Car());
    physic->sound = sound;
    if (isRacer) zigzagBeforeGo = Random::Range(-MaxZigzagMetres, MaxZigzagMetres);
    ScheduleLineChange();
    if (identity == Identity::Ghost) {
        _load_from_buff();
        physic->exclusiveGhost = race.Rules().replayUsage == ReplayUsage::Exclusive;
    }
    SetEnabled(false);
}

void CarDriving::PlaceOnGrid(float forward, float height) {
    idxTrk = 0;
    rateTrk = 0;
    track->F(idxTrk, rateTrk, forward);
    // Read before the place is moved on to find the aim below, so that meter holds the real start,
    // from which LocateOnTrack searches.
    meter = track->TD(idxTrk, rateTrk);
    const Vector3 start = track->B(idxTrk, rateTrk) + Vector3::Up * height;
    physic->SetPos(start);
    physic->curSideFriction = physic->sideFrictionNoBoosting;

    track->F(idxTrk, rateTrk, AimAheadMetres);
    const Vector3 aim = track->B(idxTrk, rateTrk);
    Car().LookAt(aim);
    // Racers start at 55.56 * 0.75 = 41.7 m/s, which is 150 km/h, and the criminal at the full 200
    // km/h. Ghosts and traffic get no speed here.
    if (isRacer)
        physic->spd =
            (aim - start).Normalized() * WARMING_SPD * (identity == Identity::Criminal ? 1 : RollingStartShare);
}

void CarDriving::InitNet(int hostID, bool sendToNet) {
    this->hostID = hostID;
    this->sendToNet = sendToNet;
    // A remote car's roll-overs are decided on its own device.
    physic->enableAbalone = sendToNet;
}

void CarDriving::SetIdentity(Identity value) {
    // Indexed by the identity's value, so the order must match the enum, and a new identity needs
    // its entry at the same place.
    static constexpr UpdateDriving drivers[] = {&CarDriving::_update_control,  &CarDriving::_update_ai,
                                                &CarDriving::_update_from_net, &CarDriving::_update_ghost,
                                                &CarDriving::_update_criminal, &CarDriving::_update_traffic};
    identity = value;
    _update = drivers[ToInt(value)];
}

void CarDriving::ControlByAI() {
    SetIdentity(Identity::AI);
    SetDriverAbility(HANDLE_PENALTY_AUTO_DRIVING, ACCEL_PENALTY_AUTO_DRIVING);
}

void CarDriving::ControlBySelf() {
    SetIdentity(Identity::Control);
    zigzagBeforeGo = 0;
    SetDriverAbility(1, 1);
}

void CarDriving::SetDriverAbility(float handlingAbility, float accelAbility) {
    // Cars other than the traced one change their driver but keep their abilities. Needs the race,
    // so Init must have run.
    if (!IsTraceCar()) return;
    physic->handlingAbility = handlingAbility;
    // Between live players the catch-up rule owns the acceleration.
    if (!race->Rules().isP2PRace()) physic->accelAbility = accelAbility;
}

bool CarDriving::IsTraceCar() const { return race->traceCar.Get() == this; }

void CarDriving::Tick() {
    if (!race || !race->ready || Time::Scale() == 0) return;
    // Taken before the driver and the stages, either of which may move idxTrk, so that CountLaps
    // compares whole frames.
    const int previousIdx = idxTrk;
    if (_update) (this->*_update)();

    if (physic->isAbalone) {
        physic->OnAbalone();
    } else if (!isPlayingGhost) {
        if (isVirtualDrive)
            OnVirtualDrive();
        else
            RunStages();
    }
    meter = track->TD(idxTrk, rateTrk);
    PlaceShadow();
    if (identity != Identity::FromNet && identity != Identity::Traffic) CountLaps(previousIdx);
}

void CarDriving::RunStages() {
    CarPhysic& model = *physic;
    if (physicSimulate) model.OnSimulate();
    model.OnFence();
    if (visualSection) model.OnCheckHit();
    model.OnContact();
    model.OnBooster();
    // Last, so that the place on the track matches the position that the stages leave behind.
    LocateOnTrack();
}

/// Against live players the car cannot go back along the track: it is held on the line across its furthest place.
void CarDriving::LocateOnTrack() {
    const Vector3 position = Car().LocalPosition();
    int idx = 0;
    float rate = 0;
    track->Locate(meter, position, idx, rate);

    // Half a lap tells a step back from a crossing of the line. With 1000 samples, 10 to 8 is
    // back, 998 to 1 is forward over the line, and 1 to 998 is back over it.
    const int halfLap = track->Count() / 2;
    const bool wentBack =
        (idx < idxTrk && idxTrk < idx + halfLap) || idx > idxTrk + halfLap || (idx == idxTrk && rate < rateTrk);
    if (wentBack && sendToNet && race->isGo) {
        const Vector3 leftFence = track->LF_SAFE(idxTrk, rateTrk);
        const Vector3 across = (track->RF_SAFE(idxTrk, rateTrk) - leftFence).Normalized();
        Car().SetLocalPosition(leftFence + MathV::ALIVE(across, position - leftFence));
        // idxTrk and rateTrk stay at the furthest place, which is what the next frame compares
        // with.
        return;
    }
    idxTrk = idx;
    rateTrk = rate;
}

void CarDriving::PlaceShadow() {
    if (!visualSection || !render || !render->trShadow) return;
    const Vector3 position = Car().Position();
    // Uses the track's height instead of the car's, so the shadow stays on the road when the car
    // leaves it.
    render->trShadow->SetPosition(position.WithY(track->HEIGHT_BY_GRID(meter, position)));
    render->trShadow->SetRotation(physic->driftPivot->Rotation());
}

void CarDriving::CountLaps(int previousIdx) {
    if (!enableNextLap) {
        enableNextLap = meter > track->total_distance * ArmingFrom && meter < track->total_distance * ArmingTo;
    } else if (2 * (previousIdx - idxTrk) > track->Count()) {
        enableNextLap = false;
        SetLaps(laps + 1);
    }
}

void CarDriving::LateTick() {
    if (!race || !race->ready) return;
    CarPhysic& model = *physic;
    // Read first, so that the sound gets the value this frame was driven with, whatever the calls
    // below do to it.
    const bool wasAccelerating = model.isAccelate;
    if (!model.isAbalone) {
        if (visualSection && Time::Scale() > 0) {
            if (!isPlayingGhost) {
                model.OnSuspension();
                // Grows back to 1 over a second of game time after OnVisualSection has set it to
                // 0.
                model.sizeBounds = std::min(1.f, model.sizeBounds + Time::Delta());
            }
            model.OnWheel();
        }
        if (!isVirtualDrive) model.OnFinalize();
    }
    if (sendToNet) _SendToNet();
    if (sound && sound->Enabled()) {
        sound->State(model.spdKm / model.maxSpdKm, wasAccelerating, model.isDrift, std::abs(model.driftRate));
        // This half still runs while the game is paused, to silence the car; CheckSoundSection
        // turns the sound on again.
        if (Time::Scale() == 0) sound->SetEnabled(false);
    }
    if (isRecording) _recording();
}

void CarDriving::SetLaps(int value) {
    // Everything below must happen once per change, so a repeated value stops here.
    if (value == laps) return;
    laps = value;
    if (sendToNet) mustSendLaps = true;

    const int maxLaps = race->Rules().maxLaps;
    if (IsTraceCar()) {
        race->TraceCarLap(laps);
    } else if (identity == Identity::AI && !isMyTeam) {
        // In a race of 3 laps the progress is 0, 0.5 and 1, which takes the top speed evenly from
        // full to the penalised share. A single lap has the whole penalty at once.
        const float progress = maxLaps > 1 ? static_cast<float>(laps - 1) / static_cast<float>(maxLaps - 1) : 1;
        penaltyRatio = Math::Lerp(1, Data::Static().m_fAIRacerPenalty, progress);
    }
    // A race of 3 laps is finished when the count turns 4. Testing for equality keeps a later lap
    // from overwriting finishTime.
    if (laps == maxLaps + 1) {
        fixPosRacer = true;
        finishTime = race->RaceClock();
    }
    if (isMyTeam) race->SuggestLap(laps - 1, posRacer + 1);
    if (laps > 1) TagOut();
}

// Continuous over the line: on a lap of 1000 m, a start 10 m behind it gives 990 on lap 0, and the
// line itself gives 1000 on lap 1.
float CarDriving::GetTotalMeter() const { return static_cast<float>(laps) * track->total_distance + meter; }

int CarDriving::CompareTo(const CarDriving& others) const { return LargerFirst(meter, others.meter); }

int CarDriving::CompareRaceTo(const CarDriving& others) const {
    if (fixPosRacer) return -1;
    if (others.fixPosRacer) return 1;
    // Laps come before metres because meter restarts at the line: 10 m into lap 2 leads 900 m into
    // lap 1.
    if (laps != others.laps) return laps > others.laps ? -1 : 1;
    return CompareTo(others);
}

float CarDriving::GetLine() const {
    const Vector3 middle = track->C(idxTrk, rateTrk);
    const Vector3 offset = Car().LocalPosition() - middle;
    const float toRight = Vector3::Dot((track->R(idxTrk, rateTrk) - middle).Normalized(), offset);
    // Each side is measured along its own direction from the centre, so 2 m to the left gives -2.
    return toRight >= 0 ? toRight : -Vector3::Dot((track->L(idxTrk, rateTrk) - middle).Normalized(), offset);
}

void CarDriving::CheckVisualSection(int start, int end) {
    if (visualSection == IsInWindow(idxTrk, start, end)) return;
    visualSection = !visualSection;
    OnVisualSection();
}

void CarDriving::CheckSoundSection(int start, int end) {
    const bool inside = IsInWindow(idxTrk, start, end);
    if (sound && sound->Enabled() != inside) sound->SetEnabled(inside);
}

void CarDriving::OnVisualSection() {
    physic->sizeBounds = 0;
    if (!render) render = GetComponent<CarLook>();
    if (render) render->OnVisualSection();
    if (visualSection) {
        // Suspension and wheels do not run out of sight, so these start afresh from where the car
        // is now.
        physic->forwardTop = physic->inertiaTop = Vector3::Zero;
        physic->freeTop = Car().LocalPosition();
    }
    if (identity != Identity::Traffic) return;
    if (visualSection)
        EndVirtualDrive();
    else
        StartVirtualDrive();
}

Vector3 CarDriving::CarToViewportPoint() const {
    // The rear of the bounds at half their height, which is also the point a UITalkMini balloon
    // follows.
    const Vector3 tail(0, physic->bounds.Center().y, -physic->bounds.Extents().z);
    return Camera::Main()->WorldToViewport(physic->body->TransformPoint(tail));
}

Vector3 CarDriving::GetViewportPos(Vector3 offset) const {
    return Camera::Main()->WorldToViewport(Car().TransformPoint(offset));
}

void CarDriving::SetTransparent(float alpha) {
    if (render && render->coverType == CoverType::InchantInfinity) return;
    // Full opacity switches an existing fade off and does not create one.
    if (alpha >= 1) {
        if (transparent) transparent->SetEnabled(false);
        return;
    }
    if (!transparent) transparent = CarFade::addTo(Car());
    transparent->SetEnabled(true);
    transparent->SetAlpha(alpha);
}

void CarDriving::PrepareFade() {
    if (render && render->coverType == CoverType::InchantInfinity) return;
    if (!transparent) transparent = CarFade::addTo(Car());
    transparent->Prepare();
}

void CarDriving::FadeOut() {
    // Set before the fade starts, so that other cars already pass through while it is still
    // visible.
    isGhostMode = true;
    Start(_FadeOut());
}

Routine CarDriving::_FadeOut() {
    // Unscaled time, so the fade takes about a second even when the game is slowed or paused.
    for (float alpha = FadeStartAlpha; alpha > 0; alpha -= Time::UnscaledDelta()) {
        SetTransparent(alpha);
        co_await NextFrame();
    }
    race->UnregisterCar(this);
    Car().SetActive(false);
}
