#pragma once

#include "engine/math/Quaternion.h"

/// Column-major, as GL reads it; transforms column vectors.
struct Matrix4 {
    Vector4 columns[4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    /// Scales, then rotates, then moves.
    static Matrix4 Compose(Vector3 position, Quaternion rotation, Vector3 scale);
    /// From a view space that looks along +z to GL's clip space.
    static Matrix4 Perspective(float verticalDegrees, float aspect, float nearPlane, float farPlane);
    static Matrix4 Orthographic(float left, float right, float bottom, float top, float nearPlane, float farPlane);

    constexpr Vector4 operator*(Vector4 v) const {
        return columns[0] * v.x + columns[1] * v.y + columns[2] * v.z + columns[3] * v.w;
    }
    constexpr Matrix4 operator*(const Matrix4& m) const {
        return {{*this * m.columns[0], *this * m.columns[1], *this * m.columns[2], *this * m.columns[3]}};
    }
    constexpr bool operator==(const Matrix4&) const = default;

    /// With no perspective division.
    constexpr Vector3 TransformPoint(Vector3 point) const { return (*this * Vector4(point, 1)).XYZ(); }
    constexpr Vector3 TransformVector(Vector3 vector) const { return (*this * Vector4(vector, 0)).XYZ(); }
    constexpr Vector3 Position() const { return columns[3].XYZ(); }

    /// All zeros when there is no inverse.
    Matrix4 Inverse() const;
    Matrix4 Transposed() const;
    const float* Data() const { return &columns[0].x; }
};
