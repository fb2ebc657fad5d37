#pragma once

#include "engine/math/Vector.h"

/// A rotation. Euler angles are degrees (pitch, yaw, roll) and apply roll first, then pitch, then yaw: positive yaw
/// turns +z to +x, positive pitch looks down.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    static const Quaternion Identity;

    static Quaternion Euler(float pitch, float yaw, float roll);
    static Quaternion Euler(Vector3 angles) { return Euler(angles.x, angles.y, angles.z); }
    /// The axis need not be a unit; a zero axis gives no rotation.
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    /// A zero `forward` gives no rotation; an `up` parallel to it gives the shortest turn from +z.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up);
    static Quaternion FromToRotation(Vector3 from, Vector3 to);

    static Quaternion Lerp(Quaternion from, Quaternion to, float t);
    static Quaternion Slerp(Quaternion from, Quaternion to, float t) {
        return SlerpUnclamped(from, to, Math::Clamp01(t));
    }
    static Quaternion SlerpUnclamped(Quaternion from, Quaternion to, float t);
    static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

    /// Each from 0 up to 360.
    Vector3 EulerAngles() const;
    void ToAngleAxis(float& degrees, Vector3& axis) const;
    constexpr Quaternion Inverse() const { return {-x, -y, -z, w}; }
    Quaternion Normalized() const;

    constexpr Quaternion operator*(Quaternion q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
                w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    constexpr Vector3 operator*(Vector3 point) const {
        const Vector3 axis{x, y, z};
        const Vector3 twice = Vector3::Cross(axis, point) * 2;
        return point + twice * w + Vector3::Cross(axis, twice);
    }
    constexpr bool operator==(const Quaternion&) const = default;
};

inline constexpr Quaternion Quaternion::Identity{};
