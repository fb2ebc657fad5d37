/*
 * Records a drive as curves and timed events, and plays such a record back on a ghost car.
 * Recording compares the car's state with the toggle fields each frame and stores the changes;
 * playback walks the same lists with one index each and writes the state back into the physics.
 * Height is kept only for the air and heading only for drifts, since playback takes the rest from
 * the track and the direction of travel. PrepareRecord reserves the memory, StartRecord opens the
 * curves, and EndRecord hands over the finished buffer once.
 */
#include "track/CarDriving.h"

#include "track/CarPhysic.h"
#include "track/CarPresence.h"
#include "track/RaceContext.h"
#include "track/RaceRules.h"
#include "track/ReplayInfo.h"
#include "track/Track.h"
#include "ui/Damp.h"
#include "wire/MathV.h"

using Tolvenmark::VEventBuff;

namespace {

// With four-byte floats and two of them in a Vector2, these keys take 2048 * 20 = 40960 bytes of
// RecordBytes.
constexpr int PositionKeys = 2048;
constexpr int HeightKeys = 128;
constexpr int HeadingKeys = 1024;
constexpr int Toggles = 256;
/// Booster pick-ups collected in a race: a thunder car's load, and a few more.
constexpr int BoosterItems = 8;
/// A record writes the count of its boosts in a byte.
constexpr int Boosts = std::numeric_limits<uint8_t>::max();
/// Each key is a time, a value and a slope; the events and the names take less than the last term.
constexpr size_t RecordBytes = PositionKeys * (sizeof(float) + 2 * sizeof(Vector2)) +
                               (HeightKeys + HeadingKeys) * 3 * sizeof(float) + Toggles * (sizeof(float) + 1) +
                               Boosts * sizeof(FireBoostInfo) + 1024;
constexpr float PlaceErrorMetres = 0.03f;
constexpr float HeadingErrorDegrees = 0.4f;

/// Each ghost starts this much later than the one before, so that they do not overlap, and catches up in time.
constexpr float GHOST_DELAYED_BY_IDX = 0.15f;
constexpr float GHOST_DELAYED_DURATION = 60;
constexpr float StartBoostBeforeSeconds = 2;
/// Too short a frame to measure a speed over, and too low a speed to have a direction.
constexpr float MinFrameSeconds = 0.001f;
constexpr float MinSpd = 0.001f;
constexpr float SlightDriftDamping = 0.1f;
constexpr float WideDriftDamping = 0.01f;

constexpr float MeanAlpha = 0.8f;
constexpr float AlphaPulse = 0.2f;

// A switch wins over the wanted state, so a stretch gets a key at its end too, when its samples
// are no longer wanted.
RECV_DATA SampleRule(bool atSwitch, bool isWanted) {
    return atSwitch ? RECV_DATA::FORCE_ADD : isWanted ? RECV_DATA::BY_INTERNAL_DECISION : RECV_DATA::FORCE_IGNORE;
}

float YawOf(Vector3 direction) { return MathV::DirDegree(MathV::PLANE3(direction).Normalized()); }

}  // namespace

void CarDriving::PrepareRecord() {
    ghost.ccPos.Prepare(PositionKeys);
    ghost.ccHeight.Prepare(HeightKeys);
    ghost.ccWorldEulerY.Prepare(HeadingKeys);
    ghost.toggles.reserve(Toggles);
    ghost.fireBoost.reserve(Boosts);
    ghost.boosterItem.reserve(BoosterItems);
    Tolvenmark::ByteList room;
    room.reserve(RecordBytes);
    recordRoom = std::make_shared<VEventBuff>(std::move(room));
}

void CarDriving::StartRecord() {
    isRecording = true;
    ghost.ccPos.Record(PlaceErrorMetres);
    ghost.ccHeight.Record(PlaceErrorMetres);
    ghost.ccWorldEulerY.Record(HeadingErrorDegrees);
}

void CarDriving::_recording() {
    const CarPhysic& model = *physic;
    const float now = race->RaceClock();
    const auto toggle = [&](bool& recorded, bool state, uint8_t kind) {
        // The new state is stored even when nothing is recorded, and the sampling rules below rely
        // on toggleContact and toggleDrift being up to date.
        if (std::exchange(recorded, state) == state) return false;
        ghost.toggles.push_back({now, GhostRecord::_OnOff(kind, state)});
        return true;
    };
    const bool contactSwitched = toggle(toggleContact, model.isContact, GhostRecord::TOGGLE_CONTACT);
    const bool driftSwitched = toggle(toggleDrift, model.isDrift, GhostRecord::TOGGLE_DRIFT);
    // Only the start of a boost is recorded. The exchange stands first so that toggleBoost also
    // follows the end of a boost; otherwise the next one would go unnoticed.
    if (!std::exchange(toggleBoost, model.isBooster) && model.isBooster)
        ghost.fireBoost.emplace_back(now, model.boosterFilled, model.boosterAdditional);

    const auto& rollOvers = ghost.fireAbalone;
    // Only the latest roll-over is looked at, and its endTime no longer belongs to it.
    const bool isRolling = !rollOvers.empty() && rollOvers.back().time <= now && now < rollOvers.back().endTime;
    const bool rollSwitched = std::exchange(toggleAbalone, isRolling) != isRolling;

    const Vector3 position = Car().LocalPosition();
    ghost.ccPos.Add(position.XZ());
    ghost.ccHeight.Add(position.y, SampleRule(rollSwitched || contactSwitched, !toggleContact && !isRolling));
    ghost.ccWorldEulerY.Add(MathV::DirDegree(Car().Forward().XZ().Normalized()),
                            SampleRule(rollSwitched || driftSwitched, toggleDrift && !isRolling));
}

std::shared_ptr<VEventBuff> CarDriving::EndRecord() {
    // A second call, or one without StartRecord, returns null.
    if (!std::exchange(isRecording, false)) return nullptr;
    // These values must be set before Serialize, because a ghost takes them over when it loads the
    // record.
    ghost.maxSpdKm = physic->maxSpdKm;
    ghost.boosterSec = physic->boosterSec;
    ghost.boosterExtraSec = physic->boosterExtraSec;
    auto buff = recordRoom ? std::exchange(recordRoom, nullptr) : std::make_shared<VEventBuff>();
    ghost.Serialize(*buff, carID, render ? render->inputColor : Color::Black);
    return buff;
}

/// A ghost whose record is broken stays at its start place, and the race goes on without it.
void CarDriving::_load_from_buff() {
    isGhostMode = true;
    ReplayBaseInfo& replay = *RaceContext::curReplays.at(replayIdx);
    try {
        const std::optional<ReplayBaseInfo::Head> head = replay.LoadHeadData(/*resetReadIdx*/ false);
        Plausible::Require(head.has_value(), "it has no header");
        // ghost is replaced only when the whole body has been read. After an error its curves are
        // as before, and while they are empty ReplayUpdate does nothing.
        ghost = GhostRecord::ReadBody(*replay.data, head->version, head->compressedVersion);
    } catch (const Tolvenmark::WireError& error) {
        return Log::Warning("Dropped the ghost record of {}: {}", Name(), error.what());
    }
    physic->maxSpdKm = ghost.maxSpdKm;
    physic->boosterSec = ghost.boosterSec;
    physic->boosterExtraSec = ghost.boosterExtraSec;
}

void CarDriving::_update_ghost() {
    const bool playing = ReplayUpdate();
    // Comes after the replay, so that a boost fired in this frame already counts.
    physic->OnBooster();
    if (race->Rules().replayUsage != ReplayUsage::ThirdParty) return;
    physic->driftPivot->SetActive(playing);
    if (playing)
        _update_ghost_alpha();
    else if (race->isGo)
        SetTransparent(0);
}

void CarDriving::_update_ghost_alpha() {
    elapsedGhost = Math::Repeat(elapsedGhost + Time::UnscaledDelta(), 1);
    // Swings between 0.6 and 1 once a second: 1 after 0.25 s, 0.6 after 0.75 s.
    ghostAlpha = MeanAlpha + AlphaPulse * std::sin(2 * Math::Pi * elapsedGhost);
}

bool CarDriving::ReplayUpdate() {
    if (!race->isGo || ghost.ccPos.curves.empty()) return false;
    isPlayingGhost = true;
    // For replayIdx 2 the delay is 0.3 s at the start, 0.15 s at 30 s and nothing from 60 s on.
    // The ghost's time thus runs slightly fast but never backwards. While it is negative, no event
    // is due.
    float elapsed = race->RaceClock();
    elapsed -=
        std::max(0.f, 1 - elapsed / GHOST_DELAYED_DURATION) * GHOST_DELAYED_BY_IDX * static_cast<float>(replayIdx);

    // The order matters: the events set the contact and drift state, the position gives the speed,
    // the heading is drawn from that speed, and the drift angle is measured against the new
    // heading. During a roll-over all of this rests, and the events that fell due are caught up
    // afterwards.
    if (!physic->isAbalone) {
        ReplayEvents(elapsed);
        ReplayPosition(elapsed);
        if (physic->isContact) {
            ReplayHeading(elapsed);
            ReplayDriftAngle();
        }
    }
    // After the move, as it was in the drive: else the first hop would begin a frame's travel too far back.
    if (idxAbalone < ghost.fireAbalone.size() && ghost.fireAbalone[idxAbalone].time <= elapsed)
        physic->StartAbalone(ghost.fireAbalone[idxAbalone++]);
    return elapsed < ghost.ccPos.timeLength;
}

void CarDriving::ReplayEvents(float elapsed) {
    // Loops, because one frame can span several events, and a skipped switch would leave the state
    // wrong until the next one.
    while (idxToggles < ghost.toggles.size() && ghost.toggles[idxToggles].time <= elapsed)
        ReplayToggle(ghost.toggles[idxToggles++].change);
    for (; idxBooster < ghost.fireBoost.size() && ghost.fireBoost[idxBooster].time <= elapsed; ++idxBooster) {
        physic->boosterFilled = ghost.fireBoost[idxBooster].filled;
        physic->boosterAdditional = ghost.fireBoost[idxBooster].extraSec;
        FireBoost(elapsed < StartBoostBeforeSeconds);
    }
    for (; idxBoosterItem < ghost.boosterItem.size() && ghost.boosterItem[idxBoosterItem] <= elapsed; ++idxBoosterItem)
        physic->HitBoosterCar(/*replay*/ true);
    // Written back each frame, so the record has the last word over what the physics made of these
    // two flags.
    physic->isContact = toggleContact;
    physic->isDrift = toggleDrift;
}

void CarDriving::ReplayToggle(uint8_t change) {
    // A change below TOGGLE_OFFSET switches its kind on, and one from TOGGLE_OFFSET up switches it
    // off; the remainder is the kind.
    const bool on = change < GhostRecord::TOGGLE_OFFSET;
    const int kind = change % GhostRecord::TOGGLE_OFFSET;
    if (kind == GhostRecord::TOGGLE_DRIFT) {
        toggleDrift = on;
        // The blend in ReplayHeading starts from the heading shown last.
        savedEulerY = lastEulerY;
        // Before the first frame there is no heading to blend from.
        timeDriftChanged = lastEulerY == 0 ? PROOFREADING_EULER_TIME : 0;
    } else if (kind == GhostRecord::TOGGLE_CONTACT) {
        toggleContact = on;
        if (!on) return physic->OnAirEvent();
        physic->OnHitGround();
        for (Wheel& wheel : physic->wheels) {
            wheel.isContact = true;
            physic->OnWheelContact(wheel);
        }
    }
}

void CarDriving::ReplayPosition(float elapsed) {
    const Vector2 ground = ghost.ccPos.Get(elapsed);
    Vector3 position(ground.x, 0, ground.y);
    const bool isFirstFrame = std::exchange(firstRecvGhostPos, false);
    if (isFirstFrame) {
        // There is no earlier place to start from yet, so the first frame searches the track by
        // position; later frames go on from the last place.
        idxTrk = 0;
        track->TRK_BY_POS(idxTrk, rateTrk, position);
        position.y = track->HEIGHT_WORLD_UP(idxTrk, rateTrk, position);
        lastEulerY = YawOf(track->V(idxTrk, rateTrk));
    } else {
        track->Locate(meter, position, idxTrk, rateTrk);
        position.y = track->HEIGHT_BY_GRID(meter, position);
    }
    // The curve has samples only for the time in the air, so on the ground the track's height
    // stands.
    if (!toggleContact) position.y = ghost.ccHeight.Get(elapsed);

    // The leap from the parking place to the start of the record is no motion.
    if (!isFirstFrame && Time::Delta() > MinFrameSeconds) {
        // Must come before the car is moved, as it needs the old position. A step of 0.5 m in 0.02
        // s makes 25 m/s, or 90 km/h. In a very short frame the last speed stays.
        physic->spd = (position - Car().LocalPosition()) / Time::Delta();
        physic->spdKm = physic->spd.Length() * CarPhysic::MeterSec2KMeterHour;
    }
    Car().SetLocalPosition(position);
}

/// The recorded heading in a drift, else the direction of travel, with a short blend at each switch.
void CarDriving::ReplayHeading(float elapsed) {
    // A car too slow to have a direction keeps its last heading.
    float yaw = lastEulerY;
    if (toggleDrift)
        yaw = -ghost.ccWorldEulerY.Get(elapsed);
    else if (physic->spd.XZ().Length() > MinSpd)
        yaw = YawOf(physic->spd);
    timeDriftChanged = std::min(PROOFREADING_EULER_TIME, timeDriftChanged + Time::Delta());
    // Restates the old heading within half a turn of the new one, so that the blend takes the
    // short way. From 10 to 350 degrees it starts at 370 and turns by 20, not by 340.
    savedEulerY = yaw + Math::DeltaAngle(yaw, savedEulerY);
    lastEulerY = Math::LerpUnclamped(savedEulerY, yaw, timeDriftChanged / PROOFREADING_EULER_TIME);

    const Vector3 up = track->U(idxTrk, rateTrk);
    const Vector3 level = Quaternion::AngleAxis(lastEulerY, Vector3::Up) * Vector3::Forward;
    Car().SetLocalRotation(Quaternion::LookRotation(Vector3::ProjectOnPlane(level, up), up));
}

void CarDriving::ReplayDriftAngle() {
    CarPhysic& model = *physic;
    if (toggleDrift) {
        model.scalarForward = Vector3::Dot(Car().Forward(), model.spd);
        const float sideSpd = Vector3::Dot(Car().Right(), model.spd);
        const bool isSliding = std::abs(sideSpd) >= MinSpd && model.scalarForward >= MinSpd;
        // With 20 m/s forward and 5 m/s sideways this gives a size of 0.25. The halved side speed
        // in the divisor caps it at 2, however little the car moves forward.
        model.driftRate = isSliding ? -sideSpd / std::max(0.5f * std::abs(sideSpd), model.scalarForward) : 0;
        const float width = Math::Clamp(model.driftRate, -1, 1);
        Damp::World(model.driftAngle, width * CarPhysic::DRIFT_VISUAL_ANGLE,
                    Math::Lerp(SlightDriftDamping, WideDriftDamping, std::abs(width)));
    } else {
        Damp::ing10.Worldtime(model.driftAngle);
        model.scalarForward = model.spd.Length();
    }
    model.driftPivot->SetLocalRotation(Quaternion::AngleAxis(model.driftAngle, Vector3::Up));
}
