/*
 * Moves booster firings, roll-overs and driving states into buffer bytes and back, and refuses
 * numbers that later arithmetic could not bear. Reading and writing share one field order, so a
 * change on one side needs the same on the other. Booster and roll-over records are checked while
 * they are read; a driving state is checked separately by IsPlausible, which needs the number of
 * track samples.
 */
#include "track/CarEvents.h"

#include "wire/VEventBuff.h"

using namespace Plausible;
using Tolvenmark::VEventBuff;
using Tolvenmark::WireError;

namespace {

// Bytes of a record outside the elements of its two lists, so it must change with the fields that
// Serialize writes. With 7 hops and 7 landings a record comes to 38 + 12 * 14 = 206.
constexpr int AbaloneFixedBytes = 38;
constexpr int VectorBytes = 12;
constexpr float MinHopSeconds = 0.001f;
constexpr float MaxAbaloneSeconds = 10;
constexpr float MaxHopMetres = 100;
constexpr float MaxDriftRate = 100;

float EndOf(Vector3 hop) { return hop.x + hop.y; }

}  // namespace

void Plausible::Require(bool condition, const char* otherwise) {
    if (!condition) throw WireError(WireError::Reason::OutOfRange, otherwise);
}

FireBoostInfo::FireBoostInfo(VEventBuff& buff, uint8_t /*version*/) {
    buff.Get(time).Get(filled).Get(extraSec);
    Require(IsRaceTime(time) && Within(filled, 0, MaxBoosterSeconds) && Within(extraSec, 0, MaxBoosterSeconds),
            "a booster firing is out of range");
}

void FireBoostInfo::Serialize(VEventBuff& buff) const { buff.Put(time).Put(filled).Put(extraSec); }

AbaloneInfo::AbaloneInfo(float time, uint8_t id, uint8_t level, Vector3 axis, Quaternion endRotation,
                         std::vector<Vector3> scenario, std::vector<Vector3> endPositions)
    : time(time),
      idAbalone(id),
      lvAbalone(level),
      axisAbalone(axis),
      endRotAbalone(endRotation),
      scenarioAbalone(std::move(scenario)),
      endPosAbalone(std::move(endPositions)) {
    // Taken before the loop, which overwrites the first start. With time 20 and hops at 100 and
    // 100.5 the shift is -80, giving 20 and 20.5. An empty list makes at() throw.
    const float shift = time - scenarioAbalone.at(0).x;
    for (Vector3& hop : scenarioAbalone) hop.x += shift;
    endTime = EndOf(scenarioAbalone.back());
}

AbaloneInfo::AbaloneInfo(VEventBuff& buff, uint8_t /*version*/) {
    buff.Get(time).Get(idAbalone).Get(lvAbalone).Get(axisAbalone).Get(endRotAbalone);
    buff.Get(scenarioAbalone).Get(endPosAbalone);

    Require(!scenarioAbalone.empty(), "a roll-over has no hops");
    // OnAbalone looks up a landing by the index of its hop, so each hop needs one; extra landings
    // are accepted.
    Require(endPosAbalone.size() >= scenarioAbalone.size(), "a roll-over has fewer landings than hops");
    Require(IsRaceTime(time) && IsPlace(axisAbalone) && std::ranges::all_of(endPosAbalone, IsPlace),
            "a roll-over is out of range");
    // This is the squared length: rounding passes, while an all-zero quaternion is refused.
    Require(Within(Quaternion::Dot(endRotAbalone, endRotAbalone), 0.5f, 2), "a roll-over ends in no rotation");
    for (const Vector3 hop : scenarioAbalone) {
        // PlaceInHop divides by the duration hop.y, hence its lower limit above zero.
        Require(Within(hop.x - time, -MaxAbaloneSeconds, MaxAbaloneSeconds) &&
                    Within(hop.y, MinHopSeconds, MaxAbaloneSeconds) && Within(hop.z, 0, MaxHopMetres),
                "a hop of a roll-over is out of range");
    }
    endTime = EndOf(scenarioAbalone.back());
}

void AbaloneInfo::Serialize(VEventBuff& buff) const {
    buff.Put(time).Put(idAbalone).Put(lvAbalone).Put(axisAbalone).Put(endRotAbalone);
    buff.Put(scenarioAbalone).Put(endPosAbalone);
}

int AbaloneInfo::GetByteSize() const {
    return AbaloneFixedBytes + VectorBytes * static_cast<int>(scenarioAbalone.size() + endPosAbalone.size());
}

NetDrive::NetDrive(VEventBuff& buff) {
    buff.Get(chunk).Get(time).Get(spd).Get(pos);
    if (Has(CHUNK_DRIFT)) buff.Get(driftRate);
    if (Has(CHUNK_BOOSTER)) buff.Get(lifeBooster);
    if (Has(CHUNK_LAPS)) buff.Get(laps);
    if (Has(CHUNK_SYNC_POS)) buff.Get(idxTrk).Get(rateTrk);
}

void NetDrive::Serialize(VEventBuff& buff) const {
    buff.Put(chunk).Put(time).Put(spd).Put(pos);
    if (Has(CHUNK_DRIFT)) buff.Put(driftRate);
    if (Has(CHUNK_BOOSTER)) buff.Put(lifeBooster);
    if (Has(CHUNK_LAPS)) buff.Put(laps);
    if (Has(CHUNK_SYNC_POS)) buff.Put(idxTrk).Put(rateTrk);
}

bool NetDrive::IsReliable() {
    if (Has(CHUNK_RELIABLE)) return true;
    // Each call without a reliable bit advances the count, so ask once for each state: from 0 the
    // answers run false, false, true.
    cntForceReliable = (cntForceReliable + 1) % COUNT_FORCE_RELIABLE;
    return cntForceReliable == 0;
}

bool NetDrive::IsPlausible(int trackSamples) const {
    // NaN fails these comparisons. Optional fields that were not sent hold 0 and pass.
    return IsRaceTime(time) && spd.SqrLength() <= MAX_SPEED * MAX_SPEED && IsPlace(pos) &&
           Within(driftRate, -MaxDriftRate, MaxDriftRate) && Within(lifeBooster, 0, MaxBoosterSeconds) && idxTrk >= 0 &&
           idxTrk < trackSamples && Within(rateTrk, 0, 1);
}
