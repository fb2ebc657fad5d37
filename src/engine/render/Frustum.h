#pragma once

#include <array>

#include "engine/math/Matrix4.h"
#include "engine/math/Shapes.h"

/// The space that a view-projection matrix shows.
class Frustum {
public:
    explicit Frustum(const Matrix4& viewProjection) {
        const Matrix4 rows = viewProjection.Transposed();
        for (int axis = 0; axis < 3; ++axis) {
            sides[2 * axis] = rows.columns[3] + rows.columns[axis];
            sides[2 * axis + 1] = rows.columns[3] - rows.columns[axis];
        }
    }

    /// May also be true of a box just beyond an edge.
    bool Touches(const Bounds& box) const {
        if (box.IsEmpty()) return false;
        for (const Vector4& side : sides) {
            const Vector4 innermost(side.x > 0 ? box.max.x : box.min.x, side.y > 0 ? box.max.y : box.min.y,
                                    side.z > 0 ? box.max.z : box.min.z, 1);
            if (Vector4::Dot(side, innermost) < 0) return false;
        }
        return true;
    }

private:
    std::array<Vector4, 6> sides;
};

/// World space to that of an eye which looks along its +z.
inline Matrix4 ViewFrom(Vector3 position, Quaternion rotation) {
    const Quaternion back = rotation.Inverse();
    return Matrix4::Compose(back * -position, back, Vector3::One);
}

/// Whether the matrix turns clockwise triangles anticlockwise.
inline bool Mirrors(const Matrix4& matrix) {
    const auto& axes = matrix.columns;
    return Vector3::Dot(Vector3::Cross(axes[0].XYZ(), axes[1].XYZ()), axes[2].XYZ()) < 0;
}

/// Takes normals along with a matrix of any scale. Their lengths are lost.
inline Matrix4 NormalMatrix(const Matrix4& matrix) {
    const float sign = Mirrors(matrix) ? -1 : 1;
    const auto across = [&](int a, int b) {
        return Vector4(Vector3::Cross(matrix.columns[a].XYZ(), matrix.columns[b].XYZ()) * sign, 0);
    };
    return {{across(1, 2), across(2, 0), across(0, 1), {0, 0, 0, 1}}};
}
