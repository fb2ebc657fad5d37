/*
 * `Submit` measures the line, then walks it again and lays a rung, two vertices across the line of
 * sight, at each point, joined to the rung before. How much of the length is covered so far sets
 * the width, colour and texture position. Both walks go through `WorldPoint`, which accepts the
 * index before the first point and the ones just past the last.
 */
#include "engine/effects/LineRenderer.h"

#include "engine/effects/Quads.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Reflection.h"

namespace {

void AddRung(MeshData& mesh, Vector3 middle, Vector3 halfAcross, Color color, float along) {
    const auto first = static_cast<uint32_t>(mesh.positions.size());
    for (const float side : {0.f, 1.f}) {
        mesh.positions.push_back(middle + halfAcross * (side * 2 - 1));
        mesh.uv[0].emplace_back(along, side);
        mesh.colors.push_back(color);
    }
    if (first == 0) return;
    // Corners 0 and 1 belong to the rung before, 2 and 3 to this one: with `first` at 4, the
    // indices are 2, 3, 5 and 2, 5, 4.
    for (const uint32_t corner : {0, 1, 3, 0, 3, 2}) mesh.subMeshes[0].push_back(first - 2 + corner);
}

}  // namespace

REGISTER_COMPONENT(LineRenderer, Renderer);

void LineRenderer::Describe(Type<LineRenderer>& type) {
    type.Field("points", &LineRenderer::points)
        .Field("worldSpace", &LineRenderer::worldSpace)
        .Field("loop", &LineRenderer::loop)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor);
}

Vector3 LineRenderer::WorldPoint(int index) const {
    const int count = static_cast<int>(points.size());
    // Adding `count` keeps the remainder from going negative: on a loop of 5 points, -1 gives 4.
    // There must be at least one point.
    const Vector3 point = points[loop ? (index + count) % count : Math::Clamp(index, 0, count - 1)];
    return worldSpace ? point : Owner()->TransformPoint(point);
}

Bounds LineRenderer::WorldBounds() const {
    Bounds bounds;
    for (int i = 0; i < std::ssize(points); ++i)
        bounds.Include(Bounds::Around(WorldPoint(i), Vector3::One * std::max(startWidth, endWidth)));
    return bounds;
}

void LineRenderer::Reserve(size_t pointCount) {
    points.reserve(pointCount);
    MeshData& data = Refill(mesh);
    const size_t rungs = pointCount + 1;  // a loop comes back to its first point
    data.positions.reserve(2 * rungs);
    data.uv[0].reserve(2 * rungs);
    data.colors.reserve(2 * rungs);
    data.subMeshes[0].reserve(indicesPerQuad * rungs);
}

void LineRenderer::Submit(const Camera& camera, DrawList& list) {
    if (points.size() < 2 || materials.empty()) return;
    // The index of the last rung. Four points give 3, or 4 on a loop, where the first point gets a
    // second rung with the far end's width and colour.
    const int last = static_cast<int>(points.size()) - (loop ? 0 : 1);
    float length = 0;
    for (int i = 0; i < last; ++i) length += Vector3::Distance(WorldPoint(i), WorldPoint(i + 1));
    // Points that all coincide have no direction, and `along` would divide by zero.
    if (length == 0) return;

    const SceneObject& eye = *camera.Owner();
    MeshData& data = Refill(mesh);
    float covered = 0;
    for (int i = 0; i <= last; ++i) {
        const Vector3 point = WorldPoint(i), next = WorldPoint(i + 1);
        // The sum of both neighbouring directions sets the rung midway between them at a bend. At
        // an open end one of the two is zero, and the other decides alone.
        const Vector3 heading = (point - WorldPoint(i - 1)).Normalized() + (next - point).Normalized();
        const Vector3 sight = camera.orthographic ? eye.Forward() : point - eye.Position();
        const float along = covered / length;
        AddRung(data, point,
                Vector3::Cross(sight, heading).Normalized() * (Math::Lerp(startWidth, endWidth, along) / 2),
                Color::Lerp(startColor, endColor, along), along);
        covered += Vector3::Distance(point, next);
    }
    list.Add({.mesh = &mesh, .material = materials[0].get()});
}
