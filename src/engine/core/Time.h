#pragma once

#include <chrono>
#include <cstdint>

/// The engine's clocks, in seconds. All but `Stopwatch` move only when a frame is stepped, so tests can drive them.
class Time {
public:
    static constexpr float MaxFrameSeconds = 0.1f;
    static constexpr float FixedStepSeconds = 0.02f;

    /// This frame's length times the time scale; the fixed step's length inside `FixedTick`.
    static float Delta() { return now.delta; }
    /// Never 0, and capped at `MaxFrameSeconds`.
    static float UnscaledDelta() { return now.unscaledDelta; }
    /// Scaled time since start-up.
    static float Scaled() { return static_cast<float>(now.scaled); }
    /// Scaled time since the last single scene load.
    static float Level() { return static_cast<float>(now.scaled - now.levelStart); }
    /// Uncapped, unscaled time since start-up.
    static float Real() { return static_cast<float>(now.real); }
    static double RealExact() { return now.real; }
    static double ScaledExact() { return now.scaled; }
    static int64_t Frame() { return now.frame; }

    static float Scale() { return now.scale; }
    /// Takes effect with the next frame. Negative values count as 0.
    static void SetScale(float scale) { now.scale = scale > 0 ? scale : 0; }

    /// The wall clock, or in a test the time given to `SetUtcNow` plus the real time stepped since. Any thread.
    static std::chrono::system_clock::time_point UtcNow();
    /// There for tests, which set the clock.
    static void SetUtcNow(std::chrono::system_clock::time_point time);

private:
    friend class World;
    friend class Scenes;
    struct Clocks {
        float delta, unscaledDelta, scale;
        double scaled, levelStart, real;
        int64_t frame;
    };
    static constexpr Clocks AtStart{.delta = 1 / 60.f, .unscaledDelta = 1 / 60.f, .scale = 1};

    static void Advance(float realSeconds);
    static void Reset();

    static inline Clocks now = AtStart;
};

/// Measures time that really passes, inside a frame or on another thread: work budgets and network time-outs.
class Stopwatch {
public:
    double Seconds() const { return std::chrono::duration<double>(Clock::now() - start).count(); }

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point start = Clock::now();
};
