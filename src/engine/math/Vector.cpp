/*
 * Holds the longer vector functions and a damped follow for numbers and for points. Both
 * SmoothDamp functions share one spring step, which works on the offset from the target and
 * updates the caller's velocity. Slerp turns directions by way of Quaternion.
 */
#include "engine/math/Quaternion.h"

namespace {

/// One step of a critically damped spring, with a rational approximation of the exponential decay.
template <class T>
T SpringOffset(T offset, T& velocity, float smoothSeconds, float deltaSeconds) {
    const float frequency = 2 / smoothSeconds;
    const float x = frequency * deltaSeconds;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const T push = (velocity + offset * frequency) * deltaSeconds;
    velocity = (velocity - push * frequency) * decay;
    return (offset + push) * decay;
}

constexpr float MinSmoothSeconds = 1e-4f;

}  // namespace

float Math::SmoothDamp(float current, float target, float& velocity, float smoothSeconds, float deltaSeconds,
                       float maxSpeed) {
    if (deltaSeconds <= 0) return current;
    // SpringOffset divides by this, so zero must not reach it.
    smoothSeconds = std::max(smoothSeconds, MinSmoothSeconds);
    // Limiting the offset limits the speed: with a maxSpeed of 10 and 0.5 seconds, a gap of 20
    // counts as 5. The other 15 stay in current - offset, so nothing jumps.
    const float offset = Clamp(current - target, -maxSpeed * smoothSeconds, maxSpeed * smoothSeconds);
    const float next = current - offset + SpringOffset(offset, velocity, smoothSeconds, deltaSeconds);
    // The product is positive only when the step went past the target; the motion then ends there,
    // at rest, and does not swing back.
    if ((target - current) * (next - target) <= 0) return next;
    velocity = 0;
    return target;
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothSeconds, float deltaSeconds,
                            float maxSpeed) {
    if (deltaSeconds <= 0) return current;
    smoothSeconds = std::max(smoothSeconds, MinSmoothSeconds);
    const Vector3 offset = (current - target).ClampedTo(maxSpeed * smoothSeconds);
    const Vector3 next = current - offset + SpringOffset(offset, velocity, smoothSeconds, deltaSeconds);
    if (Dot(target - current, next - target) <= 0) return next;
    velocity = Zero;
    return target;
}

Vector3 Vector3::Project(Vector3 vector, Vector3 onto) {
    const float sqrLength = onto.SqrLength();
    return sqrLength > Tiny * Tiny ? onto * (Dot(vector, onto) / sqrLength) : Zero;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    // The axis tells the two directions apart: from +z to +x is 90 about +y and -90 about -y.
    return Angle(from, to) * Math::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Slerp(Vector3 from, Vector3 to, float t) {
    const float fromLength = from.Length(), toLength = to.Length();
    if (fromLength <= Tiny || toLength <= Tiny) return Lerp(from, to, t);
    const Quaternion turn = Quaternion::Slerp(Quaternion::Identity, Quaternion::FromToRotation(from, to), t);
    // Direction and length are blended apart: halfway from (2, 0, 0) to (0, 4, 0) lies at 45
    // degrees with a length of 3.
    return turn * (from / fromLength) * Math::Lerp(fromLength, toLength, t);
}
