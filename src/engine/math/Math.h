#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

/// Scalar maths in 32-bit floats. Angles are degrees unless a name says otherwise.
namespace Math {

inline constexpr float Pi = 3.14159274f;
inline constexpr float DegToRad = Pi / 180;
inline constexpr float RadToDeg = 57.29578f;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

/// Unlike std::clamp it accepts crossed bounds: the lower one is tested first.
template <class T>
constexpr T Clamp(T value, std::type_identity_t<T> low, std::type_identity_t<T> high) {
    return value < low ? low : value > high ? high : value;
}
constexpr float Clamp01(float value) { return Clamp(value, 0, 1); }
/// 1 for zero.
constexpr float Sign(float value) { return value >= 0 ? 1.f : -1.f; }

constexpr float LerpUnclamped(float from, float to, float t) { return from + (to - from) * t; }
constexpr float Lerp(float from, float to, float t) { return LerpUnclamped(from, to, Clamp01(t)); }
constexpr float InverseLerp(float from, float to, float value) {
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}
constexpr float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    return LerpUnclamped(from, to, t * t * (3 - 2 * t));
}

/// Drops the fraction. Saturates, and gives 0 for NaN, where a cast would be undefined.
constexpr int TruncateToInt(double value) {
    constexpr double Largest = std::numeric_limits<int>::max();
    return value != value ? 0 : static_cast<int>(Clamp(value, -Largest - 1, Largest));
}
/// Ties go to the even neighbour.
inline float Round(float value) { return std::nearbyint(value); }
inline int RoundToInt(float value) { return TruncateToInt(Round(value)); }
inline int FloorToInt(float value) { return TruncateToInt(std::floor(value)); }
inline int CeilToInt(float value) { return TruncateToInt(std::ceil(value)); }

/// `value` wrapped into 0..length.
inline float Repeat(float value, float length) { return Clamp(value - std::floor(value / length) * length, 0, length); }
inline float PingPong(float value, float length) { return length - std::abs(Repeat(value, length * 2) - length); }

/// The shortest turn from one angle to another, above -180 and up to 180.
inline float DeltaAngle(float from, float to) {
    const float turn = Repeat(to - from, 360);
    return turn > 180 ? turn - 360 : turn;
}

inline float MoveTowards(float from, float to, float maxStep) {
    return std::abs(to - from) <= maxStep ? to : from + Sign(to - from) * maxStep;
}
inline bool Approximately(float a, float b) { return std::abs(b - a) <= 1e-6f * std::max(std::abs(a), std::abs(b)); }

/// A critically damped spring that never overshoots. With no time passed nothing moves.
float SmoothDamp(float current, float target, float& velocity, float smoothSeconds, float deltaSeconds,
                 float maxSpeed = Infinity);

}  // namespace Math
