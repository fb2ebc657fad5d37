/*
 * Sends this car's drive state to the other players and drives a remote car from the states that
 * arrive. Incoming states are checked, sorted by time into _netWaiting, and followed in pairs:
 * _netPrev and _netRecent give a velocity, which moves the car while it slides from its shown
 * place to the computed one. Without a usable pair the car falls back on _update_ai. All times are
 * on the race clock, so a state can be older or newer than the present.
 */
#include "track/CarDriving.h"

#include "account/AccountDataModes.h"
#include "engine/core/Random.h"
#include "net/VP2PClient.h"
#include "track/CarPhysic.h"
#include "track/RaceContext.h"
#include "track/RaceRules.h"
#include "track/Track.h"
#include "ui/Damp.h"
#include "wire/MathV.h"

using namespace Tolvenmark;

namespace {

/// States further apart than this are not interpolated, and one older than this is not followed.
constexpr float INVALIDE_NET_TIME_GAP = 1;
constexpr float MinNetGapSeconds = 0.00001f;
/// Seconds over which the car slides from where it was shown to where it should be.
constexpr float BLEND_TIME = 1;
/// How far a peer's race clock may be ahead of ours, and room for all that it sends in that time.
constexpr float MaxLeadSeconds = 5;
constexpr size_t MaxWaitingStates = 64;
/// After a hit the earlier state's velocity is mostly wrong.
constexpr float TrustBeforeHit = 0.25f;

constexpr float MinSqrSpdForHeading = 32;
constexpr float RemoteDriftDegrees = 100;
constexpr float SlightDriftDamping = 0.05f;
constexpr float WideDriftDamping = 0.01f;
constexpr float ShortestBoostShown = 1.5f;
constexpr float StartBoostBeforeSeconds = 5;

constexpr float SIMULATE_MIN_LATENCY = 0.1f;
constexpr float SIMULATE_MAX_LATENCY = 0.2f;
constexpr float SIMULATE_LOSE_RATE = 0.1f;

template <class Body>
void SendAction(VEventBuff& buff, uint8_t actionId, const Body& body, bool reliable) {
    if (!VP2PClient::IsConnected()) return;
    // The buffer is reused for each action, so what it held before has to go first.
    buff.Clear();
    buff.Put(actionId);
    body.Serialize(buff);
    VP2PClient::Obj().ReportAction(AccountData::NormalPVP(), *buff.GetBuff(), reliable);
}

}  // namespace

void CarDriving::_SendToNet() {
    if (!race->isGo) return;
    // A new lap does not wait for the next turn.
    timeSend = mustSendLaps ? 0 : timeSend - Time::Delta();
    if (timeSend > 0) return;
    // Adding keeps the overshoot, so late frames do not lower the sending rate: from -0.01 with a
    // gap of 0.1 the next wait is 0.09.
    timeSend += SEND_GAP;

    FillState();
    if (simulateNetTarget)
        Start(_SendToSimulateNetTarget(_net));
    else
        SendAction(sendBuff, RaceContext::ACTION_ID_DRIVING, _net, _net.IsReliable());
}

void CarDriving::FillState() {
    _net.chunk = 0;
    if (physic->isDrift) _net.chunk |= NetDrive::CHUNK_DRIFT;
    if (physic->isBooster) _net.chunk |= NetDrive::CHUNK_BOOSTER;
    // This and the next two flags are cleared as they are read, so each is sent in one state only.
    if (std::exchange(isHitForNet, false)) _net.chunk |= NetDrive::CHUNK_MOVED_HIT;
    if (std::exchange(mustSendLaps, false)) _net.chunk |= NetDrive::CHUNK_LAPS;
    if (std::exchange(mustSendPosSync, false)) {
        _net.chunk |= NetDrive::CHUNK_SYNC_POS;
        Log::Info("Send Sync Pos");
    }
    _net.time = race->RaceClock();
    _net.pos = Car().LocalPosition();
    _net.spd = physic->spd;
    _net.driftRate = physic->isDrift ? physic->driftRate : 0;
    _net.lifeBooster = physic->BoosterTime2LifeTime();
    _net.laps = static_cast<uint8_t>(laps);
    _net.idxTrk = idxTrk;
    _net.rateTrk = rateTrk;
}

void CarDriving::SendAbalone(const AbaloneInfo& info) {
    if (simulateNetTarget)
        Start(_SendToSimulateNetTarget(info));
    else
        SendAction(sendBuff, RaceContext::ACTION_ID_ABALONE, info, /*reliable*/ true);
}

// The state is taken by value because _net may be refilled during the wait. The random delay can
// also make states arrive out of order, which Enqueue sorts out.
Routine CarDriving::_SendToSimulateNetTarget(NetDrive net) {
    if (Random::Value() < SIMULATE_LOSE_RATE) co_return;
    co_await RealSeconds(Random::Range(SIMULATE_MIN_LATENCY, SIMULATE_MAX_LATENCY));
    if (simulateNetTarget) simulateNetTarget->InterpretFromNet(net);
}

Routine CarDriving::_SendToSimulateNetTarget(AbaloneInfo info) {
    co_await RealSeconds(Random::Range(SIMULATE_MIN_LATENCY, SIMULATE_MAX_LATENCY));
    // The target may be gone after the wait, so it is tested again.
    if (simulateNetTarget) simulateNetTarget->physic->StartAbalone(info);
}

void CarDriving::InterpretFromNet(VEventBuff& buff, uint8_t actionId) {
    try {
        if (actionId == RaceContext::ACTION_ID_DRIVING) {
            InterpretFromNet(NetDrive(buff));
        } else if (actionId == RaceContext::ACTION_ID_ABALONE) {
            const AbaloneInfo info(buff, GhostRecord::VERSION);
            Plausible::Require(info.time <= race->RaceClock() + MaxLeadSeconds, "it is dated far ahead");
            physic->StartAbalone(info);
        }
    } catch (const WireError& error) {
        Log::Warning("Dropped a race action for {}: {}", Name(), error.what());
    }
}

void CarDriving::InterpretFromNet(const NetDrive& net) {
    if (!IsPlausible(net)) return Log::Warning("Dropped an impossible drive state for {}", Name());
    // A lap and the trust that a sync restores count even when our own clock has stood still: neither is sent again.
    if (net.Has(NetDrive::CHUNK_LAPS)) SetLaps(net.laps);
    if (net.Has(NetDrive::CHUNK_SYNC_POS)) trustNet = true;
    if (net.time > race->RaceClock() + MaxLeadSeconds) return;
    // Must come before Enqueue: it empties the queue, and this state then becomes the first of a
    // new one.
    if (net.Has(NetDrive::CHUNK_SYNC_POS)) SyncPosition(net);

    Enqueue(net);
    // A late state can slip in between the two being followed, and Enqueue may have dropped the
    // first, so the pair is compared with the head of the queue. Whenever two or more states wait,
    // _netRecent is therefore set.
    if (_netWaiting.size() >= 2 && (_netPrev != _netWaiting[0] || _netRecent != _netWaiting[1])) _refresh_net();
}

bool CarDriving::IsPlausible(const NetDrive& net) const {
    // A finished car drives on under the AI; until then no lap can lie beyond the finish.
    const bool lapFits = net.laps >= laps && (fixPosRacer || net.laps <= race->Rules().maxLaps + 1);
    return net.IsPlausible(track->Count()) && (lapFits || !net.Has(NetDrive::CHUNK_LAPS));
}

void CarDriving::SyncPosition(const NetDrive& net) {
    timeRecent = race->RaceClock();
    _posNow = _posCorrect = net.pos;
    idxTrk = net.idxTrk;
    rateTrk = net.rateTrk;
    meter = track->TD(idxTrk, rateTrk);
    physic->spd = net.spd;
    Car().SetLocalPosition(net.pos);
    // Until two new states have come there is no pair, and the car drives by itself.
    _netPrev = _netRecent = nullptr;
    _netWaiting.clear();
    Log::Info("Sync Pos from Net({:.0f}%)", meter / track->total_distance * 100);
}

void CarDriving::Enqueue(const NetDrive& net) {
    const float now = race->RaceClock();
    while (_netWaiting.size() > 2 && now >= _netWaiting[1]->time) _netWaiting.erase(_netWaiting.begin());
    if (_netWaiting.size() >= MaxWaitingStates) return;

    const auto later = std::ranges::upper_bound(_netWaiting, net.time, {}, &NetDrive::time);
    // With states at 1.2 and 1.3 s and the clock at 1.25 s, one from 1.1 s is dropped, as it would
    // push the pair in use back. One from 1.22 s still goes in between.
    const bool wouldReplacePast = _netWaiting.end() - later > 1 && (*later)->time <= now;
    if (!wouldReplacePast) _netWaiting.insert(later, std::make_shared<NetDrive>(net));
}

/// Takes the first two waiting states as the pair to follow.
void CarDriving::_refresh_net() {
    _netPrev = _netWaiting[0];
    _netRecent = _netWaiting[1];
    _netGap = _netRecent->time - _netPrev->time;
    // A gap near zero would blow up the division by _netGap. With _netPrev null, nothing divides
    // by it.
    if (_netGap > INVALIDE_NET_TIME_GAP || _netGap < MinNetGapSeconds) {
        _netPrev = nullptr;
        return;
    }
    const float now = race->RaceClock();
    timeRecent = now;
    _posNow = Car().LocalPosition();
    // Three quarters of the later velocity go into the earlier one. This has to happen before
    // NetVelocity reads it.
    if (_netRecent->Has(NetDrive::CHUNK_MOVED_HIT))
        _netPrev->spd = Vector3::LerpUnclamped(_netRecent->spd, _netPrev->spd, TrustBeforeHit);
    // Moves on from the newer state at the mean of its velocity and the present one: 20 and 22 m/s
    // over 0.1 s add 2.1 m. If that state is still to come, the time is negative and the place
    // lies before it.
    _posCorrect = _netRecent->pos + (_netRecent->spd + NetVelocity(now)) * (0.5f * (now - _netRecent->time));
}

/// Two states that are very close in time extrapolate to any speed, hence the limit.
Vector3 CarDriving::NetVelocity(float now) const {
    // Goes above 1 once the newer state has passed. With 20 and 22 m/s in states 0.1 s apart, 0.15
    // s after the first gives 1.5 and 23 m/s.
    const float rate = (now - _netPrev->time) / _netGap;
    return Vector3::LerpUnclamped(_netPrev->spd, _netRecent->spd, rate).ClampedTo(NetDrive::MAX_SPEED);
}

void CarDriving::_update_from_net() {
    if (physic->isAbalone) return;
    const float now = race->RaceClock();
    // The pair moves on only if a third state waits; otherwise the last one is extrapolated.
    if (_netWaiting.size() >= 3 && now >= _netRecent->time) {
        _netWaiting.erase(_netWaiting.begin());
        _refresh_net();
    }

    physicSimulate = !race->isGo || !_netPrev || now > _netRecent->time + INVALIDE_NET_TIME_GAP;
    if (physicSimulate) {
        // After the go, a car whose peer is not trusted still steers but gets no throttle.
        aiAccel = trustNet || !race->isGo;
        _update_ai();
    } else {
        FollowStates(now);
        FollowBooster(now);
    }
}

void CarDriving::FollowStates(float now) {
    CarPhysic& model = *physic;
    model.spd = NetVelocity(now);
    if (!model.isContact) model.spd.y = std::min(model.spd.y, _netRecent->spd.y);
    // Both places move at the same velocity, so the blend between them closes only the error.
    // After 0.25 s a quarter of it is gone.
    _posCorrect += model.spd * Time::Delta();
    _posNow += model.spd * Time::Delta();
    Car().SetLocalPosition(Vector3::Lerp(_posNow, _posCorrect, (now - timeRecent) / BLEND_TIME));
    track->Locate(meter, Car().LocalPosition(), idxTrk, rateTrk);

    const Vector3 up = track->U(idxTrk, rateTrk);
    const Vector3 heading = model.spd - MathV::ALIVE(up, model.spd);
    // The limit is a squared speed, so below about 5.7 m/s the car keeps its heading.
    if (heading.SqrLength() > MinSqrSpdForHeading) Car().SetLocalRotation(Quaternion::LookRotation(heading, up));

    model.isDrift = _netRecent->Has(NetDrive::CHUNK_DRIFT);
    const float driftRate =
        Math::LerpUnclamped(_netPrev->driftRate, _netRecent->driftRate, (now - _netPrev->time) / _netGap);
    const float width = model.isDrift ? Math::Clamp(driftRate, -1, 1) : 0;
    Damp::World(model.driftAngle, width * RemoteDriftDegrees,
                Math::Lerp(SlightDriftDamping, WideDriftDamping, std::abs(width)));
    model.driftPivot->SetLocalRotation(Quaternion::AngleAxis(model.driftAngle, Vector3::Up));
}

void CarDriving::FollowBooster(float now) {
    if (!_netRecent->Has(NetDrive::CHUNK_BOOSTER)) return;
    const float left = _netRecent->lifeBooster + _netRecent->time - now;
    // A state from 30 s with 2 s of boost left has 1.8 s left at 30.2 s and starts a boost. With
    // 1.2 s left it would start none, but would still adjust a running one.
    if (left <= (physic->isBooster ? 0 : ShortestBoostShown)) return;
    physic->SetBoosterTimeByLifeTime(left);
    if (!physic->isBooster) FireBoost(now < StartBoostBeforeSeconds);
}

void CarDriving::Sleep() {
    // Trust is withdrawn only on falling asleep and comes back with the peer's next position sync.
    if (!std::exchange(netSleep, true)) trustNet = false;
}

void CarDriving::WakeUp() {
    // The peer has missed where we are.
    if (std::exchange(netSleep, false)) race->traceCar->mustSendLaps = race->traceCar->mustSendPosSync = true;
}
