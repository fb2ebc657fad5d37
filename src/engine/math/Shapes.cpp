/*
 * Fits an upright box around a transformed one, and finds where a ray enters a box by narrowing
 * one interval of distances axis by axis.
 */
#include "engine/math/Shapes.h"

#include "engine/math/Matrix4.h"

Bounds Bounds::Transformed(const Matrix4& matrix) const {
    if (IsEmpty()) return {};
    const Vector3 size = Size();
    Vector3 newSize;
    for (int axis = 0; axis < 3; ++axis) {
        const Vector3 edge = matrix.columns[axis].XYZ() * size[axis];
        // Adding up the edges without their signs gives the smallest upright box around the turned
        // one: a unit square turned by 45 degrees gets sides of 1.41.
        newSize += Vector3::Max(edge, -edge);
    }
    return Around(matrix.TransformPoint(Center()), newSize);
}

std::optional<float> Bounds::Intersect(const Ray& ray) const {
    if (IsEmpty()) return std::nullopt;
    float enter = 0, leave = Math::Infinity;
    for (int axis = 0; axis < 3; ++axis) {
        const float toMin = min[axis] - ray.origin[axis], toMax = max[axis] - ray.origin[axis];
        const float pace = ray.direction[axis];
        // A ray parallel to these two faces would divide by zero; it misses unless it starts
        // between them.
        if (pace == 0) {
            if (toMin > 0 || toMax < 0) return std::nullopt;
            continue;
        }
        enter = std::max(enter, std::min(toMin / pace, toMax / pace));
        leave = std::min(leave, std::max(toMin / pace, toMax / pace));
    }
    return enter <= leave ? std::optional(enter) : std::nullopt;
}
