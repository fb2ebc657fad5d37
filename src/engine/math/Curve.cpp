/*
 * Finds the two keys around a time and blends between them. Both Evaluate methods first settle
 * empty lists and times at or beyond the ends, because KeyAfter needs two keys with the time
 * between them.
 */
#include "engine/math/Curve.h"

namespace {

/// The first key after `time`, which lies strictly between the first and the last.
template <class Key>
const Key* KeyAfter(const std::vector<Key>& keys, float time) {
    // The last key is left out of the search, so it is the answer when no inner key is later.
    // Starting at the second key means the result has a key before it.
    return &*std::upper_bound(keys.begin() + 1, keys.end() - 1, time,
                              [](float t, const Key& key) { return t < key.time; });
}

}  // namespace

Curve Curve::Linear(float fromTime, float fromValue, float toTime, float toValue) {
    return Straight({{fromTime, fromValue}, {toTime, toValue}});
}

Curve Curve::Straight(std::vector<Key> keys) {
    for (size_t i = 1; i < keys.size(); ++i) {
        const float span = keys[i].time - keys[i - 1].time;
        keys[i - 1].outSlope = keys[i].inSlope = span > 0 ? (keys[i].value - keys[i - 1].value) / span : 0;
    }
    return {std::move(keys)};
}

float Curve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    if (time >= keys.back().time) return keys.back().value;
    // Written as a negation so that NaN ends here too and not in the search.
    if (!(time > keys.front().time)) return keys.front().value;

    const Key& to = *KeyAfter(keys, time);
    const Key& from = *(&to - 1);
    if (std::isinf(from.outSlope) || std::isinf(to.inSlope)) return from.value;
    const float span = to.time - from.time;
    const float t = (time - from.time) / span, rest = 1 - t;
    // SmoothStep is the cubic with level ends, and the second term adds the slopes. From (0, 0) to
    // (2, 4) with both slopes 2, time 0.5 gives 0.625 + 0.375 = 1.
    return Math::SmoothStep(from.value, to.value, t) + span * t * rest * (from.outSlope * rest - to.inSlope * t);
}

Color Gradient::Evaluate(float time) const {
    if (keys.empty()) return Color::White;
    if (time >= keys.back().time) return keys.back().color;
    if (!(time > keys.front().time)) return keys.front().color;

    const Key& to = *KeyAfter(keys, time);
    const Key& from = *(&to - 1);
    return Color::Lerp(from.color, to.color, Math::InverseLerp(from.time, to.time, time));
}
