/*
 * Draws numbers from a 64-bit state that each Next advances, with the other draws built on Next,
 * so the same seed and the same calls give the same results.
 */
#include "engine/core/Random.h"

RandomStream::RandomStream(uint64_t seed) : state(seed) {}

// SplitMix64: every seed, 0 included, gives a good stream.
uint32_t RandomStream::Next() {
    uint64_t mixed = state += 0x9e3779b97f4a7c15;
    mixed = (mixed ^ mixed >> 30) * 0xbf58476d1ce4e5b9;
    mixed = (mixed ^ mixed >> 27) * 0x94d049bb133111eb;
    return static_cast<uint32_t>((mixed ^ mixed >> 31) >> 32);
}

// 24 bits are all that a float holds exactly; more could round up to 1.
float RandomStream::Value() { return static_cast<float>(Next() >> 8) * 0x1p-24f; }

float RandomStream::Range(float from, float to) { return Math::LerpUnclamped(from, to, Value()); }

int RandomStream::Range(int from, int to) {
    const int64_t span = int64_t{to} - from;
    // Scales 32 random bits to 0 up to span - 1 by keeping the product's high half: for Range(0,
    // 10), a draw of 0x80000000 gives 5.
    const auto steps = static_cast<int64_t>(Next() * static_cast<uint64_t>(std::abs(span)) >> 32);
    return static_cast<int>(span < 0 ? from - steps : from + steps);
}

// Draws from the enclosing cube until a point falls inside, so the number of draws varies.
Vector3 RandomStream::InsideUnitSphere() {
    for (;;) {
        const Vector3 point{Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f)};
        if (point.SqrLength() <= 1) return point;
    }
}

Vector3 RandomStream::OnUnitSphere() {
    // Equal bands of height cover equal areas of a sphere, so an even height spreads the points
    // evenly.
    const float height = Range(-1.f, 1.f);
    const float angle = Range(0.f, 2 * Math::Pi);
    const float radius = std::sqrt(1 - height * height);
    return {radius * std::cos(angle), height, radius * std::sin(angle)};
}

RandomStream& Random::Stream() {
    static RandomStream stream(0);
    return stream;
}
