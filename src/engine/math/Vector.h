/*
 * Gives vectors of two, three and four floats their arithmetic and what can be built on it. Each
 * type hands itself to a shared base as the template argument; the base casts back to it and
 * derives lengths, angles and blends from the type's own Dot, sums and scaling. The vectors are
 * plain values, copied in and out. Functions that divide by a length first test for zero or nearly
 * zero, so that a vector without direction does not spread NaN.
 */
#pragma once

#include "engine/math/Math.h"

/// What vectors of every size can do, given their `Dot`.
template <class V>
struct VectorOperations {
    /// Shorter than this, a vector has no direction.
    static constexpr float Tiny = 1e-5f;

    constexpr float SqrLength() const { return V::Dot(Self(), Self()); }
    float Length() const { return std::sqrt(SqrLength()); }
    // One infinite or NaN component makes the whole sum so, which lets a single test cover them
    // all.
    bool IsFinite() const { return std::isfinite(SqrLength()); }

    /// Zero stays zero.
    V Normalized() const {
        const float length = Length();
        return length > Tiny ? Self() / length : V();
    }
    // A vector that fits comes back unchanged, as does every finite one under an infinite limit;
    // (3, 4) limited to 2.5 becomes (1.5, 2). The limit must not be negative, since squaring hides
    // its sign.
    V ClampedTo(float maxLength) const {
        return SqrLength() > maxLength * maxLength ? Normalized() * maxLength : Self();
    }

    static float Distance(V a, V b) { return (a - b).Length(); }
    // Outside 0 to 1, t carries on along the line: between 0 and 10, a t of 1.5 gives 15.
    static constexpr V LerpUnclamped(V from, V to, float t) { return from + (to - from) * t; }
    static constexpr V Lerp(V from, V to, float t) { return LerpUnclamped(from, to, Math::Clamp01(t)); }
    static V MoveTowards(V from, V to, float maxStep) {
        const float distance = Distance(from, to);
        // Within one step it returns the target itself, so repeated calls arrive and do not
        // tremble around it. The test for 0 matters when maxStep is negative, where the division
        // would otherwise be by zero.
        return distance <= maxStep || distance == 0 ? to : from + (to - from) / distance * maxStep;
    }
    /// From 0 to 180 degrees; 0 when either is zero.
    static float Angle(V a, V b) {
        const float lengths = std::sqrt(a.SqrLength() * b.SqrLength());
        // Rounding can carry the cosine of parallel vectors slightly past 1, where acos gives NaN;
        // hence the clamp.
        return lengths < 1e-15f ? 0 : std::acos(Math::Clamp(V::Dot(a, b) / lengths, -1, 1)) * Math::RadToDeg;
    }

    constexpr V& operator+=(V other) { return Self() = Self() + other; }
    constexpr V& operator-=(V other) { return Self() = Self() - other; }
    constexpr V& operator*=(float factor) { return Self() = Self() * factor; }
    constexpr V& operator/=(float divisor) { return Self() = Self() / divisor; }
    friend constexpr V operator*(float factor, V vector) { return vector * factor; }
    // The defaulted comparisons of the derived types compare their base as well and need this one.
    // It has no fields to look at, so it is true.
    constexpr bool operator==(const VectorOperations&) const = default;

private:
    // The cast is valid only while V derives from VectorOperations<V>, as the types below do.
    constexpr const V& Self() const { return static_cast<const V&>(*this); }
    constexpr V& Self() { return static_cast<V&>(*this); }
};

struct Vector2 : VectorOperations<Vector2> {
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}

    static const Vector2 Zero, One;

    constexpr Vector2 operator+(Vector2 other) const { return {x + other.x, y + other.y}; }
    constexpr Vector2 operator-(Vector2 other) const { return {x - other.x, y - other.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float factor) const { return {x * factor, y * factor}; }
    constexpr Vector2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
    constexpr bool operator==(const Vector2&) const = default;
    // Lets a loop go over the axes. Nothing checks the range: whatever is not 0 means y.
    constexpr float& operator[](int axis) { return axis == 0 ? x : y; }
    constexpr float operator[](int axis) const { return axis == 0 ? x : y; }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr Vector2 Min(Vector2 a, Vector2 b) { return {std::min(a.x, b.x), std::min(a.y, b.y)}; }
    static constexpr Vector2 Max(Vector2 a, Vector2 b) { return {std::max(a.x, b.x), std::max(a.y, b.y)}; }
};

// Defined out here because a class is still incomplete inside its own body and cannot hold
// constexpr objects of itself there.
inline constexpr Vector2 Vector2::Zero{0, 0}, Vector2::One{1, 1};

/// Left-handed: x right, y up, z forward.
struct Vector3 : VectorOperations<Vector3> {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x, float y, float z) : x(x), y(y), z(z) {}
    // Explicit, so that a Vector2 does not become a Vector3 unnoticed. Its second number becomes
    // y, so this does not undo XZ.
    constexpr explicit Vector3(Vector2 xy, float z = 0) : x(xy.x), y(xy.y), z(z) {}

    static const Vector3 Zero, One, Right, Left, Up, Down, Forward, Back;

    constexpr Vector3 operator+(Vector3 other) const { return {x + other.x, y + other.y, z + other.z}; }
    constexpr Vector3 operator-(Vector3 other) const { return {x - other.x, y - other.y, z - other.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float factor) const { return {x * factor, y * factor, z * factor}; }
    constexpr Vector3 operator/(float divisor) const { return {x / divisor, y / divisor, z / divisor}; }
    constexpr bool operator==(const Vector3&) const = default;
    constexpr float& operator[](int axis) { return axis == 0 ? x : axis == 1 ? y : z; }
    constexpr float operator[](int axis) const { return axis == 0 ? x : axis == 1 ? y : z; }

    constexpr Vector2 XY() const { return {x, y}; }
    constexpr Vector2 XZ() const { return {x, z}; }
    constexpr Vector3 WithY(float height) const { return {x, height, z}; }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Swapping the arguments flips the result: Cross(Right, Up) is Forward, Cross(Up, Right) is
    // Back. Parallel vectors give zero, which Quaternion::LookRotation uses to notice them.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // Each component is chosen alone, so the result may equal neither argument: (1, 5, 0) and (2,
    // 3, 0) give (1, 3, 0).
    static constexpr Vector3 Min(Vector3 a, Vector3 b) {
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
    }
    static constexpr Vector3 Max(Vector3 a, Vector3 b) {
        return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
    }
    static Vector3 Project(Vector3 vector, Vector3 onto);
    // The normal need not be a unit; with a zero one the vector comes back whole.
    static Vector3 ProjectOnPlane(Vector3 vector, Vector3 normal) { return vector - Project(vector, normal); }
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
    /// Turns the direction and blends the length; `t` is clamped.
    static Vector3 Slerp(Vector3 from, Vector3 to, float t);
    // The velocity carries the motion from one call to the next, so pass the same variable each
    // time. With a deltaSeconds of 0 or less, current is returned and the velocity stays as it
    // was.
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothSeconds,
                              float deltaSeconds, float maxSpeed = Math::Infinity);
};

inline constexpr Vector3 Vector3::Zero{0, 0, 0}, Vector3::One{1, 1, 1}, Vector3::Right{1, 0, 0},
    Vector3::Left{-1, 0, 0}, Vector3::Up{0, 1, 0}, Vector3::Down{0, -1, 0}, Vector3::Forward{0, 0, 1},
    Vector3::Back{0, 0, -1};

struct Vector4 : VectorOperations<Vector4> {
    float x = 0, y = 0, z = 0, w = 0;

    constexpr Vector4() = default;
    constexpr Vector4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    // A w of 1 makes a point, which a matrix moves; a w of 0 makes a direction, which its
    // translation leaves alone.
    constexpr Vector4(Vector3 xyz, float w) : x(xyz.x), y(xyz.y), z(xyz.z), w(w) {}

    constexpr Vector4 operator+(Vector4 other) const { return {x + other.x, y + other.y, z + other.z, w + other.w}; }
    constexpr Vector4 operator-(Vector4 other) const { return {x - other.x, y - other.y, z - other.z, w - other.w}; }
    constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
    constexpr Vector4 operator*(float factor) const { return {x * factor, y * factor, z * factor, w * factor}; }
    constexpr Vector4 operator/(float divisor) const { return {x / divisor, y / divisor, z / divisor, w / divisor}; }
    constexpr bool operator==(const Vector4&) const = default;

    constexpr Vector3 XYZ() const { return {x, y, z}; }
    static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
};
