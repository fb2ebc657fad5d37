#pragma once

#include <cstdint>

#include "engine/math/Vector.h"

/// A seeded stream of random numbers, the same on every machine.
class RandomStream {
public:
    explicit RandomStream(uint64_t seed);

    uint32_t Next();
    /// From 0 up to, not including, 1.
    float Value();
    float Range(float from, float to);
    /// Excludes `to`; gives `from` when the two are equal.
    int Range(int from, int to);
    Vector3 InsideUnitSphere();
    Vector3 OnUnitSphere();

private:
    uint64_t state = 0;
};

/// The game's shared stream. Main thread only. What is merely drawn (particles) keeps a stream of its own.
namespace Random {

RandomStream& Stream();
inline void Seed(uint64_t seed) { Stream() = RandomStream(seed); }
inline float Value() { return Stream().Value(); }
inline float Range(float from, float to) { return Stream().Range(from, to); }
inline int Range(int from, int to) { return Stream().Range(from, to); }

}  // namespace Random
