#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "wire/Forward.h"

/// How a channel treats a new sample.
enum class RECV_DATA { BY_INTERNAL_DECISION, FORCE_ADD, FORCE_IGNORE };

/// A value over time, kept as few keys. While samples follow the curve within an error bound, the newest key slides
/// along with them; one that does not starts a new key. Between two keys playback follows a parabola.
template <class Value>
class KeyChannel {
public:
    static constexpr uint8_t VERSION = 0;
    static constexpr float DEFAULT_ERROR = 0.005f;
    /// Samples sooner than this after the last added key are dropped.
    static constexpr float SMALL_NUM = 0.001f;

    struct Point {
        float time = 0;
        Value p{};
        Value v{};  ///< The mean change a second since the key before was added.

        bool operator==(const Point&) const = default;
    };

    void Prepare(int capacity);
    /// Forgets all keys; times count from now.
    void Record(float errorBound = DEFAULT_ERROR);
    void Clear() { curves.clear(); }

    void Rewind() { indexer = 0; }
    /// Needs a key. Times should rise from call to call: an earlier one is extrapolated from the current segment.
    Value Get(float elapsed);

    std::string name = "No Name";
    std::vector<Point> curves;
    float timeLength = 0;  ///< Of a channel that was read.

protected:
    void AddSample(Value p, RECV_DATA recvData);
    void WriteKeys(Tolvenmark::VEventBuff& buff) const;
    /// Throws `WireError` when the keys are missing, short, out of order or out of range.
    void ReadKeys(Tolvenmark::VEventBuff& buff);

    bool itsAngle = false;

private:
    /// For angles, `value` moved by a turn where that brings it nearer to `reference`.
    Value Near(Value value, Value reference) const;
    bool Predicts(const Point& candidate) const;
    float Bulge(const Point& candidate) const;
    void Append(const Point& key);

    size_t indexer = 0;
    float timeStart = 0;
    float error = DEFAULT_ERROR;
    Point lastadd;
    bool newestIsForced = false;  ///< It marks where a flight or a drift begins, so it must not slide.
};

/// A channel of one number, which may be an angle in degrees.
class CompressedSingle : public KeyChannel<float> {
public:
    explicit CompressedSingle(std::string channelName, bool isAngle = false);
    CompressedSingle(Tolvenmark::VEventBuff& buff, uint8_t version);

    void Add(float p, RECV_DATA recvData = RECV_DATA::BY_INTERNAL_DECISION) { AddSample(p, recvData); }
    void Serialize(Tolvenmark::VEventBuff& buff) const;
};

/// A channel of ground positions.
class CompressedTwin : public KeyChannel<Vector2> {
public:
    explicit CompressedTwin(std::string channelName);
    CompressedTwin(Tolvenmark::VEventBuff& buff, uint8_t version);

    void Add(Vector2 p, RECV_DATA recvData = RECV_DATA::BY_INTERNAL_DECISION);
    void Serialize(Tolvenmark::VEventBuff& buff) const;
};

extern template class KeyChannel<float>;
extern template class KeyChannel<Vector2>;
