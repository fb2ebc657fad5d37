#pragma once

#include <type_traits>

/// Smoothing that does not depend on the frame rate. The damping constant is the fraction removed in 1/60 s; for other
/// frame lengths the fraction is the second-order expansion of 1 - (1 - c)^t. Values are floats or vectors.
class Damp {
public:
    constexpr explicit Damp(float damping) { _initialize(damping); }
    constexpr void _initialize(float damping) {
        _init = damping + damping * damping * 0.5f;
        _add = -damping * damping * 0.5f;
    }

    /// Reads this frame's length. The frame loop calls it before any hook.
    static void Reset();

    static const Damp ingForwardFriction, ingFenceFriction, ingSteering, ingQuake, ingHandle;
    static const Damp ing02, ing04, ing10, ing16, ing20;

    /// The fraction removed in this frame of scaled time.
    float Worldtime() const { return PerStep(timeDeltaX60) * timeDeltaX60; }
    template <class T>
    void Worldtime(T& value) const {
        Approach(value, T(), timeDeltaX60);
    }
    template <class T>
    void Worldtime(T& value, std::type_identity_t<T> target) const {
        Approach(value, target, timeDeltaX60);
    }

    /// The same on unscaled time, for what must move under a paused game.
    float Realtime() const { return PerStep(realtimeDeltaX60) * realtimeDeltaX60; }
    template <class T>
    void Realtime(T& value) const {
        Approach(value, T(), realtimeDeltaX60);
    }
    template <class T>
    void Realtime(T& value, std::type_identity_t<T> target) const {
        Approach(value, target, realtimeDeltaX60);
    }

    static float World(float damping) { return Damp(damping).Worldtime(); }
    template <class T>
    static void World(T& value, float damping) {
        Damp(damping).Worldtime(value);
    }
    template <class T>
    static void World(T& value, std::type_identity_t<T> target, float damping) {
        Damp(damping).Worldtime(value, target);
    }

    static float Real(float damping) { return Damp(damping).Realtime(); }
    template <class T>
    static void Real(T& value, float damping) {
        Damp(damping).Realtime(value);
    }
    template <class T>
    static void Real(T& value, std::type_identity_t<T> target, float damping) {
        Damp(damping).Realtime(value, target);
    }

    /// This frame's length in sixtieths of a second.
    static inline float timeDeltaX60 = 1;
    static inline float realtimeDeltaX60 = 1;

private:
    float PerStep(float steps) const { return _init + _add * steps; }

    template <class T>
    void Approach(T& value, T target, float steps) const {
        value = value + (target - value) * PerStep(steps) * steps;
    }

    float _init = 0;
    float _add = 0;
};

inline constexpr Damp Damp::ingForwardFriction{0.0067f}, Damp::ingFenceFriction{0.01f}, Damp::ingSteering{0.1333f},
    Damp::ingQuake{0.1f}, Damp::ingHandle{0.0667f};
inline constexpr Damp Damp::ing02{0.02f}, Damp::ing04{0.04f}, Damp::ing10{0.1f}, Damp::ing16{0.16f}, Damp::ing20{0.2f};
