/*
 * Builds transforms by hand and leaves projections, inverses and transposes to glm, passing
 * matrices across as raw bits.
 */
#include "engine/math/Matrix4.h"

#include <bit>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/matrix.hpp>

namespace {

// The cast compiles only if the sizes agree; that both types store columns in the same order is
// not checked.
glm::mat4 ToGlm(const Matrix4& matrix) { return std::bit_cast<glm::mat4>(matrix); }
Matrix4 FromGlm(const glm::mat4& matrix) { return std::bit_cast<Matrix4>(matrix); }

}  // namespace

Matrix4 Matrix4::Compose(Vector3 position, Quaternion q, Vector3 scale) {
    const float xx = 2 * q.x * q.x, yy = 2 * q.y * q.y, zz = 2 * q.z * q.z;
    const float xy = 2 * q.x * q.y, xz = 2 * q.x * q.z, yz = 2 * q.y * q.z;
    const float wx = 2 * q.w * q.x, wy = 2 * q.w * q.y, wz = 2 * q.w * q.z;
    // Each of the first three columns is a turned axis times its own scale, so scaling comes
    // before rotation and translation last. The formula expects a unit quaternion.
    return {{Vector4(1 - yy - zz, xy + wz, xz - wy, 0) * scale.x, Vector4(xy - wz, 1 - xx - zz, yz + wx, 0) * scale.y,
             Vector4(xz + wy, yz - wx, 1 - xx - yy, 0) * scale.z, Vector4(position, 1)}};
}

Matrix4 Matrix4::Perspective(float verticalDegrees, float aspect, float nearPlane, float farPlane) {
    return FromGlm(glm::perspectiveLH_NO(verticalDegrees * Math::DegToRad, aspect, nearPlane, farPlane));
}

Matrix4 Matrix4::Orthographic(float left, float right, float bottom, float top, float nearPlane, float farPlane) {
    return FromGlm(glm::orthoLH_NO(left, right, bottom, top, nearPlane, farPlane));
}

Matrix4 Matrix4::Inverse() const {
    const Matrix4 inverse = FromGlm(glm::inverse(ToGlm(*this)));
    // The product adds up each row, so one infinite or NaN element shows in the sum. A matrix that
    // cannot be inverted then yields all zeros.
    const Vector4 sum = inverse * Vector4(1, 1, 1, 1);
    return std::isfinite(sum.x + sum.y + sum.z + sum.w) ? inverse : FromGlm(glm::mat4(0));
}

Matrix4 Matrix4::Transposed() const { return FromGlm(glm::transpose(ToGlm(*this))); }
