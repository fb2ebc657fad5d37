/*
 * Writes a recorded drive to a buffer and rebuilds it from one. Both directions go through the
 * same sequence: stats, four lists of events, then the three channels, so a change of order on one
 * side must be made on the other. ReadBody starts after the versions, car and paint, which its
 * caller must already have taken from the buffer.
 */
#include "track/GhostRecord.h"

#include "wire/VEventBuff.h"

using namespace Plausible;
using Tolvenmark::VEventBuff;

namespace {

constexpr uint8_t FirstVersionWithRollOvers = 1;
constexpr uint8_t FirstVersionWithBoosterItems = 2;
constexpr float MinBoosterSeconds = 0.001f;
constexpr float MaxKmPerHour = 1e4f;

// Clamping comes first, so a channel brighter than 1 becomes 255 instead of wrapping; 0.2 becomes
// 51.
uint8_t ToByte(float channel) { return static_cast<uint8_t>(Math::RoundToInt(Math::Clamp01(channel) * 255)); }

template <class Count, class Item, class Write>
void PutList(VEventBuff& buff, const std::vector<Item>& items, Write write) {
    // Items past the largest count are dropped from the end: of 300 booster firings the first 255
    // are written.
    const size_t count = std::min<size_t>(items.size(), std::numeric_limits<Count>::max());
    buff.Put(static_cast<Count>(count));
    for (size_t i = 0; i < count; ++i) write(items[i]);
}

float TakeRaceTime(VEventBuff& buff) {
    const auto time = buff.Take<float>();
    Require(IsRaceTime(time), "an event's time is out of range");
    return time;
}

}  // namespace

void GhostRecord::Serialize(VEventBuff& buff, int16_t carID, Color paint) const {
    buff.Put(VERSION).Put(CompressedSingle::VERSION).Put(carID);
    buff.Put(ToByte(paint.r)).Put(ToByte(paint.g)).Put(ToByte(paint.b));
    buff.Put(maxSpdKm).Put(boosterSec).Put(boosterExtraSec);
    PutList<uint16_t>(buff, toggles, [&](const Toggle& toggle) { buff.Put(toggle.time).Put(toggle.change); });
    PutList<uint8_t>(buff, fireBoost, [&](const FireBoostInfo& firing) { firing.Serialize(buff); });
    PutList<uint8_t>(buff, fireAbalone, [&](const AbaloneInfo& rollOver) { rollOver.Serialize(buff); });
    PutList<uint8_t>(buff, boosterItem, [&](float time) { buff.Put(time); });
    ccPos.Serialize(buff);
    ccHeight.Serialize(buff);
    ccWorldEulerY.Serialize(buff);
}

GhostRecord GhostRecord::ReadBody(VEventBuff& buff, uint8_t version, uint8_t compressedVersion) {
    GhostRecord record;
    buff.Get(record.maxSpdKm).Get(record.boosterSec).Get(record.boosterExtraSec);
    Require(Within(record.maxSpdKm, 1, MaxKmPerHour) &&
                Within(record.boosterSec, MinBoosterSeconds, MaxBoosterSeconds) &&
                Within(record.boosterExtraSec, 0, MaxBoosterSeconds),
            "the car's stats are out of range");

    // Braces evaluate their items from left to right, so the time is taken before the change, as
    // it was written. Parentheses would not promise that order.
    for (int left = buff.Take<uint16_t>(); left > 0; --left)
        record.toggles.push_back({TakeRaceTime(buff), buff.Take<uint8_t>()});
    for (int left = buff.Take<uint8_t>(); left > 0; --left) record.fireBoost.emplace_back(buff, version);
    // A version 0 record has neither of the next two lists and version 1 has only the first.
    // Reading a list that was not written would take the channels' bytes for events.
    if (version >= FirstVersionWithRollOvers)
        for (int left = buff.Take<uint8_t>(); left > 0; --left) record.fireAbalone.emplace_back(buff, version);
    if (version >= FirstVersionWithBoosterItems)
        for (int left = buff.Take<uint8_t>(); left > 0; --left) record.boosterItem.push_back(TakeRaceTime(buff));

    // Each channel is replaced whole, so its name, and for the single ones the angle flag, come
    // from the buffer and not from the defaults.
    record.ccPos = CompressedTwin(buff, compressedVersion);
    record.ccHeight = CompressedSingle(buff, compressedVersion);
    record.ccWorldEulerY = CompressedSingle(buff, compressedVersion);
    return record;
}
