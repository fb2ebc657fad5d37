/*
 * Builds rotations from angles, axes and directions, blends them and reads angles back out.
 * Callers deal in degrees; the conversion to radians sits next to the trigonometry, most of which
 * glm does. Directions are normalised before use, and one too short for that is caught before it
 * can put NaN into a result.
 */
#include "engine/math/Quaternion.h"

#include <glm/gtc/quaternion.hpp>

namespace {

glm::vec3 ToGlm(Vector3 v) { return {v.x, v.y, v.z}; }
// This constructor takes w first, while Quaternion keeps it last.
glm::quat ToGlm(Quaternion q) { return {q.w, q.x, q.y, q.z}; }
Quaternion FromGlm(glm::quat q) { return {q.x, q.y, q.z, q.w}; }

Quaternion AboutUnitAxis(float degrees, Vector3 axis) {
    return FromGlm(glm::angleAxis(degrees * Math::DegToRad, ToGlm(axis)));
}

/// Rounding leaves angles a hair below zero, which must read as 0 and not as 360.
float PositiveDegrees(double radians) {
    constexpr float Noise = 1e-4f;
    const auto degrees = static_cast<float>(glm::degrees(radians));
    return degrees < -Noise ? degrees + 360 : std::max(degrees, 0.f);
}

}  // namespace

// The rightmost factor acts on a vector first. EulerAngles takes the matrix apart on the strength
// of this order, so the two must change together.
Quaternion Quaternion::Euler(float pitch, float yaw, float roll) {
    return AboutUnitAxis(yaw, Vector3::Up) * AboutUnitAxis(pitch, Vector3::Right) *
           AboutUnitAxis(roll, Vector3::Forward);
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const Vector3 unit = axis.Normalized();
    return unit == Vector3::Zero ? Identity : AboutUnitAxis(degrees, unit);
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    forward = forward.Normalized();
    const Vector3 right = Vector3::Cross(up.Normalized(), forward).Normalized();
    // There is no right when up is zero or parallel to forward, or when forward itself is zero.
    if (right == Vector3::Zero) return FromToRotation(Vector3::Forward, forward);
    // Up is derived anew from the other two, so forward is kept as given and the caller's up is
    // only a hint.
    return FromGlm(glm::quat_cast(glm::mat3(ToGlm(right), ToGlm(Vector3::Cross(forward, right)), ToGlm(forward))));
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    constexpr float Opposite = -0.999999f;
    from = from.Normalized();
    to = to.Normalized();
    const float cosine = Vector3::Dot(from, to);
    // For a half turn the cross product and 1 + cosine both vanish, so some axis square to from
    // has to be picked.
    if (cosine < Opposite) {
        const Vector3 across = std::abs(from.y) < 0.9f ? Vector3::Up : Vector3::Right;
        return AngleAxis(180, Vector3::ProjectOnPlane(across, from));
    }
    const Vector3 axis = Vector3::Cross(from, to);
    // Normalising halves the angle: +x to +y gives (0, 0, 1, 1), which becomes (0, 0, 0.707,
    // 0.707), a turn by 90 degrees.
    return Quaternion{axis.x, axis.y, axis.z, 1 + cosine}.Normalized();
}

Quaternion Quaternion::Lerp(Quaternion from, Quaternion to, float t) {
    t = Math::Clamp01(t);
    // q and -q are the same rotation; the sign picks the nearer of the two, so that the blend goes
    // the short way.
    return FromGlm(ToGlm(from) * (1 - t) + ToGlm(to) * (t * Math::Sign(Dot(from, to)))).Normalized();
}

Quaternion Quaternion::SlerpUnclamped(Quaternion from, Quaternion to, float t) {
    return FromGlm(glm::slerp(ToGlm(from), ToGlm(to), t)).Normalized();
}

Vector3 Quaternion::EulerAngles() const {
    constexpr double Vertical = 0.9999999;
    const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(w, x, y, z)));
    const double sinePitch = std::clamp(-m[2].y, -1.0, 1.0);
    // asin covers only -90 to 90 degrees, so other angles may come back than went into Euler:
    // (100, 0, 0) reads as (80, 180, 180), which is the same rotation.
    const float pitch = PositiveDegrees(std::asin(sinePitch));
    // Looking straight up or down, yaw and roll turn about the same axis: yaw takes it all.
    if (std::abs(sinePitch) > Vertical) return {pitch, PositiveDegrees(std::atan2(-m[0].z, m[0].x)), 0};
    return {pitch, PositiveDegrees(std::atan2(m[2].x, m[2].z)), PositiveDegrees(std::atan2(m[0].y, m[1].y))};
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
    const Vector3 imaginary(x, y, z);
    degrees = 2 * std::atan2(imaginary.Length(), w) * Math::RadToDeg;
    axis = imaginary.Normalized() == Vector3::Zero ? Vector3::Right : imaginary.Normalized();
}

Quaternion Quaternion::Normalized() const {
    const float length = std::sqrt(Dot(*this, *this));
    return length > Vector3::Tiny ? Quaternion{x / length, y / length, z / length, w / length} : Identity;
}
