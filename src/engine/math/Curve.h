#pragma once

#include <vector>

#include "engine/math/Color.h"

/// A value over time: cubic pieces between keys, level beyond the ends.
struct Curve {
    struct Key {
        float time = 0, value = 0;
        float inSlope = 0, outSlope = 0;  ///< An infinite slope makes the piece a step.
    };
    std::vector<Key> keys;  ///< By rising time.

    static Curve Linear(float fromTime, float fromValue, float toTime, float toValue);
    /// Straight lines between the keys, whose slopes are ignored.
    static Curve Straight(std::vector<Key> keys);

    /// 0 when there are no keys.
    float Evaluate(float time) const;
};

/// A colour over time, blended linearly between keys.
struct Gradient {
    struct Key {
        float time = 0;
        Color color;
    };
    std::vector<Key> keys;  ///< By rising time.

    /// White when there are no keys.
    Color Evaluate(float time) const;
};
