#pragma once

#include "engine/core/Random.h"

/// Smooth noise from 0 to 1 with one bump a unit. With a `period` it repeats after that many.
inline float Noise(Vector2 place, uint32_t seed, int period = 0) {
    const auto corner = [=](int x, int y) {
        if (period > 0) x %= period, y %= period;
        constexpr uint64_t mixX = 0x9e3779b97f4a7c15, mixY = 0xc2b2ae3d27d4eb4f;
        return RandomStream(x * mixX ^ y * mixY ^ seed).Value();
    };
    const int x = Math::FloorToInt(place.x), y = Math::FloorToInt(place.y);
    const auto along = [&](int row) { return Math::SmoothStep(corner(x, row), corner(x + 1, row), place.x - x); };
    return Math::SmoothStep(along(y), along(y + 1), place.y - y);
}
