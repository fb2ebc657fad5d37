/*
 * Records a changing value as few keys and plays it back as parabolas between them. AddSample
 * either slides the newest key to the latest sample or appends a new one, depending on whether
 * Predicts finds that the curve still fits. Get walks forward through the keys, and WriteKeys and
 * ReadKeys carry them through a buffer. Recording, writing and reading share the same limits on
 * key count and key spacing.
 */
#include "track/CompressedChannels.h"

#include "engine/core/Time.h"
#include "track/CarEvents.h"
#include "wire/VEventBuff.h"

using Tolvenmark::VEventBuff;

namespace {

/// A larger turn always gets a key of its own.
constexpr float MaxDegreesInOneKey = 30;
// With the default error of 0.005 the bulge must stay under 0.04.
constexpr float MaxBulgeInErrors = 8;
/// Playback divides by the time between two keys.
constexpr float MinKeyGapSeconds = 1e-5f;
constexpr float MaxSlope = 1e6f;
// The count is written as 16 bits, so a longer channel would wrap it.
constexpr size_t MaxKeys = std::numeric_limits<uint16_t>::max();

float Size(float value) { return std::abs(value); }
float Size(Vector2 value) { return value.Length(); }

}  // namespace

template <class Value>
void KeyChannel<Value>::Prepare(int capacity) {
    if (capacity > 0) curves.reserve(capacity);
}

template <class Value>
void KeyChannel<Value>::Record(float errorBound) {
    // Clearing keeps the capacity that Prepare reserved. It leaves `indexer` alone; only Rewind
    // resets that.
    Clear();
    newestIsForced = false;
    error = errorBound;
    timeStart = Time::Level();
}

template <class Value>
Value KeyChannel<Value>::Near(Value value, Value reference) const {
    if constexpr (std::is_same_v<Value, float>) {
        // Seen from 10, an angle of 350 becomes -10, so the difference is 20 degrees and not -340.
        // One turn at most is added or taken away.
        if (itsAngle && value > reference + 180) return value - 360;
        if (itsAngle && value < reference - 180) return value + 360;
    }
    return value;
}

template <class Value>
void KeyChannel<Value>::AddSample(Value p, RECV_DATA recvData) {
    const float now = Time::Level() - timeStart;
    // The first sample is kept whatever `recvData` says, with a slope of zero.
    if (curves.empty()) return Append({now, p});

    lastadd.p = Near(lastadd.p, p);
    if (now - lastadd.time < SMALL_NUM || now - curves.back().time < MinKeyGapSeconds) return;
    if (recvData == RECV_DATA::FORCE_IGNORE) return;

    // `lastadd` stays where the newest key was first appended while that key slides on, so the
    // slope is the mean over the whole run and not over the last sample.
    const Point candidate{now, p, (p - lastadd.p) / (now - lastadd.time)};
    const bool turnedFar = itsAngle && Size(p - lastadd.p) > MaxDegreesInOneKey;
    // The flag moves on by one sample: the sample after a forced key is appended too, because
    // sliding would overwrite the forced key.
    const bool followsForced = std::exchange(newestIsForced, recvData == RECV_DATA::FORCE_ADD);
    if (newestIsForced || followsForced || turnedFar || !Predicts(candidate))
        Append(candidate);
    else
        curves.back() = candidate;
}

template <class Value>
bool KeyChannel<Value>::Predicts(const Point& candidate) const {
    const Point& newest = curves.back();
    // The mean of two slopes times the time between them is the distance a parabola covers.
    const Value predicted =
        Near(newest.p, candidate.p) + (newest.v + candidate.v) * 0.5f * (candidate.time - newest.time);
    return Size(predicted - candidate.p) < error && Bulge(candidate) < error * MaxBulgeInErrors;
}

/// How far playback would stray on its way to the candidate. Predicting one sample at a time does not bound that: over
/// a long run a small mismatch of slopes adds up. A parabola strays by a quarter of its length times the mismatch.
template <class Value>
float KeyChannel<Value>::Bulge(const Point& candidate) const {
    if (curves.size() < 2) return 0;
    const Point& from = curves[curves.size() - 2];
    const Point& newest = curves.back();
    const float length = candidate.time - from.time;
    // `played` is the slope at which Get would arrive at the candidate if the newest key slid
    // there; `actual` is the slope of the latest step. A mismatch of 0.1 over 2 seconds gives
    // 0.05, too much for the default error.
    const Value played = (candidate.p - Near(from.p, candidate.p)) / length + (candidate.v - from.v) * 0.5f;
    const Value actual = (candidate.p - Near(newest.p, candidate.p)) / (candidate.time - newest.time);
    return Size(played - actual) * length / 4;
}

template <class Value>
void KeyChannel<Value>::Append(const Point& key) {
    if (curves.size() == MaxKeys) return;
    curves.push_back(key);
    lastadd = key;
}

template <class Value>
Value KeyChannel<Value>::Get(float elapsed) {
    while (indexer + 1 < curves.size() && curves[indexer + 1].time < elapsed) ++indexer;
    const Point& from = curves.at(indexer);
    // The first key may itself have slid away from the start, so earlier times hold its value, as
    // times past the last key hold the last one.
    if (indexer + 1 == curves.size() || (indexer == 0 && elapsed < from.time)) return from.p;

    const Point& to = curves[indexer + 1];
    const float length = to.time - from.time;
    const float x = elapsed - from.time;
    // The slopes alone may miss the next key, so the miss is spread evenly over the segment. From
    // 0 at slope 0 to 3 at slope 2 in 2 seconds, the slopes cover 2 and the shortfall is 1;
    // halfway the value is 0.5 + 0.5 = 1. An angle going from 350 to 10 is played as rising to
    // 370.
    const Value shortfall = Near(to.p, from.p) - from.p - (from.v + to.v) * (length * 0.5f);
    return from.p + from.v * x + (to.v - from.v) * (x * x * 0.5f / length) + shortfall * (x / length);
}

template <class Value>
void KeyChannel<Value>::WriteKeys(VEventBuff& buff) const {
    buff.Put(static_cast<uint16_t>(curves.size()));
    for (const Point& key : curves) buff.Put(key.time).Put(key.p).Put(key.v);
}

template <class Value>
void KeyChannel<Value>::ReadKeys(VEventBuff& buff) {
    using namespace Plausible;
    const auto count = buff.Take<uint16_t>();
    Require(count > 0, "a channel has no keys");
    for (int i = 0; i < count; ++i) {
        Point key;
        buff.Get(key.time).Get(key.p).Get(key.v);
        // Written as upper bounds that must hold, so that a NaN position or slope fails too.
        Require(IsRaceTime(key.time) && Size(key.p) <= MaxMetres && Size(key.v) <= MaxSlope, "a key is out of range");
        Require(curves.empty() || key.time - curves.back().time >= MinKeyGapSeconds, "key times do not rise");
        curves.push_back(key);
    }
    timeLength = curves.back().time;
}

// The templates' bodies are visible only here, so another value type needs a line here, one in the
// header and its own Size.
template class KeyChannel<float>;
template class KeyChannel<Vector2>;

CompressedSingle::CompressedSingle(std::string channelName, bool isAngle) {
    name = std::move(channelName);
    itsAngle = isAngle;
}

CompressedSingle::CompressedSingle(VEventBuff& buff, uint8_t /*version*/) {
    buff.Get(name).Get(itsAngle);
    ReadKeys(buff);
}

void CompressedSingle::Serialize(VEventBuff& buff) const {
    buff.Put(name).Put(itsAngle);
    WriteKeys(buff);
}

CompressedTwin::CompressedTwin(std::string channelName) { name = std::move(channelName); }

CompressedTwin::CompressedTwin(VEventBuff& buff, uint8_t /*version*/) {
    buff.Get(name);
    ReadKeys(buff);
    // Stored ghosts may still begin from rest.
    if (curves.size() > 1 && curves[0].v == Vector2::Zero) curves[0].v = curves[1].v;
}

void CompressedTwin::Add(Vector2 p, RECV_DATA recvData) {
    // Comparing the counts tells an appended key from a slide, which leaves the count at one.
    const size_t keysBefore = curves.size();
    AddSample(p, recvData);
    // Races start rolling: from a first key at rest the parabola would lag the car by tens of metres.
    if (keysBefore == 1 && curves.size() == 2) curves[0].v = curves[1].v;
}

void CompressedTwin::Serialize(VEventBuff& buff) const {
    buff.Put(name);
    WriteKeys(buff);
}
