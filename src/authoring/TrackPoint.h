#pragma once

#include <cstdint>

#include "engine/math/Vector.h"

/// A control point of the road, with all that is set for the segment from it to the next.
struct TrackPoint {
    explicit TrackPoint(Vector3 position = {}) : center(position) {}

    Vector3 center;
    /// The road's width on each side, in lanes of `TrackBuilder::LINE_WIDTH`.
    int32_t left = 1, right = 1;
    /// Metres from the road's edge to the fence line.
    float leftFence = 0, rightFence = 0;
    /// The racing line here and halfway to the next point, from -1 (left fence) to 1.
    float navigator = 0, navigatorHalf = 0;
    float navigatorReverse = 0, navigatorRevHalf = 0;
    /// The rates at which a range begins and ends; 0 is none. A range may span many segments.
    float airStart = 0, airEnd = 0;
    float tunnelStart = 0, tunnelEnd = 0;
    /// From 0 (none) to 15.
    uint8_t jumpRate = 0, jumpRateReverse = 0;
    int32_t angle = 0;  ///< Banking in degrees; positive raises the right side.
    Vector3 dirForce;   ///< The curve's direction here, as of the last road build.
};
