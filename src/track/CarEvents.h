#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Quaternion.h"
#include "wire/Forward.h"

/// Limits for numbers that other players sent. Generous: they keep the arithmetic finite, not the players honest.
namespace Plausible {

inline constexpr float MaxMetres = 1e5f;
inline constexpr float MaxRaceSeconds = 1e5f;
inline constexpr float MaxBoosterSeconds = 600;

/// False for NaN.
constexpr bool Within(float value, float low, float high) { return value >= low && value <= high; }
constexpr bool IsRaceTime(float seconds) { return Within(seconds, -MaxRaceSeconds, MaxRaceSeconds); }
constexpr bool IsPlace(Vector3 point) { return point.SqrLength() <= MaxMetres * MaxMetres; }
/// Throws the `WireError` of a malformed record unless the condition holds.
void Require(bool condition, const char* otherwise);

}  // namespace Plausible

/// The moment at which a ghost fires its booster, and what the gauge held.
struct FireBoostInfo {
    FireBoostInfo(float time, float filled, float extraSec) : time(time), filled(filled), extraSec(extraSec) {}
    /// Throws `WireError` when the bytes are short or senseless.
    FireBoostInfo(Tolvenmark::VEventBuff& buff, uint8_t version);
    void Serialize(Tolvenmark::VEventBuff& buff) const;
    bool operator==(const FireBoostInfo&) const = default;

    float time = 0;
    float filled = 0;
    float extraSec = 0;
};

/// One roll-over, planned by the device that drives the car and replayed by its peers and its ghost.
struct AbaloneInfo {
    /// Shifts the hops so that the first starts at `time`.
    AbaloneInfo(float time, uint8_t id, uint8_t level, Vector3 axis, Quaternion endRotation,
                std::vector<Vector3> scenario, std::vector<Vector3> endPositions);
    /// Throws `WireError` when the bytes are short or the roll-over could not be played.
    AbaloneInfo(Tolvenmark::VEventBuff& buff, uint8_t version);
    void Serialize(Tolvenmark::VEventBuff& buff) const;
    int GetByteSize() const;
    bool operator==(const AbaloneInfo&) const = default;

    float time = 0;  ///< On the race clock, like the hops.
    float endTime = 0;
    uint8_t idAbalone = 1;
    uint8_t lvAbalone = 1;
    Vector3 axisAbalone;
    Quaternion endRotAbalone;
    std::vector<Vector3> scenarioAbalone;  ///< For each hop: start, duration, height.
    std::vector<Vector3> endPosAbalone;    ///< Where each hop lands.
};

/// What a racer tells its peers ten times a second. `chunk` says which of the optional fields are sent.
struct NetDrive {
    static constexpr uint8_t CHUNK_DRIFT = 1;
    static constexpr uint8_t CHUNK_MOVED_HIT = 2;
    static constexpr uint8_t CHUNK_BOOSTER = 4;
    static constexpr uint8_t CHUNK_LAPS = 8;
    static constexpr uint8_t CHUNK_SYNC_POS = 16;
    static constexpr uint8_t CHUNK_RELIABLE = CHUNK_LAPS | CHUNK_SYNC_POS;
    static constexpr int COUNT_FORCE_RELIABLE = 3;
    /// In m/s; several times what any car reaches.
    static constexpr float MAX_SPEED = 500;

    NetDrive() = default;
    /// Throws `WireError` when the bytes are short.
    explicit NetDrive(Tolvenmark::VEventBuff& buff);
    void Serialize(Tolvenmark::VEventBuff& buff) const;

    bool Has(uint8_t flags) const { return (chunk & flags) != 0; }
    /// True with laps or a position sync, and for every third state without.
    bool IsReliable();
    /// Whether every number is one that a car on a track of so many samples could have sent.
    bool IsPlausible(int trackSamples) const;

    uint8_t chunk = 0;
    float time = 0;  ///< The sender's race clock.
    Vector3 spd;
    Vector3 pos;
    float driftRate = 0;
    float lifeBooster = 0;
    uint8_t laps = 0;
    int32_t idxTrk = 0;
    float rateTrk = 0;

    int cntForceReliable = 0;
};
