/*
 * Simulates a sheet of points by Verlet integration: speed is not stored, but is the difference
 * between `points` and `previous`. `OnCreate` builds the grid's mesh and drapes the sheet; `Tick`
 * then cuts the frame time into fixed steps, each of which moves the points and corrects them, and
 * `UpdateMesh` hands the result to the mesh. Points and vertices share one order, row by row, at
 * `row * resolution + column`.
 */
#include "engine/effects/Cloth.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Reflection.h"

REGISTER_COMPONENT(Cloth, Component);

void Cloth::Describe(Type<Cloth>& type) {
    type.Field("size", &Cloth::size)
        .Field("resolution", &Cloth::resolution)
        .Field("box", &Cloth::box)
        .Field("gravity", &Cloth::gravity)
        .Field("externalAcceleration", &Cloth::externalAcceleration)
        .Field("damping", &Cloth::damping)
        .Field("iterations", &Cloth::iterations);
}

void Cloth::OnCreate() {
    // The spacing and the texture coordinates divide by `n - 1`, so a side needs two points.
    resolution = std::max(resolution, 2);
    renderer = GetComponent<MeshRenderer>();
    MeshData data;
    const int n = resolution;
    data.positions.resize(static_cast<size_t>(n * n));
    data.normals.resize(data.positions.size());
    data.uv[0].resize(data.positions.size());
    for (int row = 0; row < n; ++row)
        for (int column = 0; column < n; ++column) data.uv[0][row * n + column] = {column / (n - 1.f), row / (n - 1.f)};
    std::vector<uint32_t>& triangles = data.subMeshes.emplace_back();
    for (int row = 0; row + 1 < n; ++row)
        for (int column = 0; column + 1 < n; ++column) {
            const auto at = [n](int c, int r) { return static_cast<uint32_t>(r * n + c); };
            triangles.insert(triangles.end(), {at(column, row), at(column, row + 1), at(column + 1, row + 1),
                                               at(column, row), at(column + 1, row + 1), at(column + 1, row)});
        }
    mesh = std::make_shared<Mesh>(std::move(data), "Cloth");
    if (renderer) renderer->SetMesh(mesh);
    // Comes after the mesh is made, since it writes the first positions and normals into it.
    Drape();
}

// Over the top, the sheet lies flat; what reaches beyond an edge hangs down that side, as a cloth thrown over a box.
Vector3 Cloth::DrapedPoint(float x, float z) const {
    const float top = 2 * box.y + Clearance;
    const float overX = std::max(0.f, std::abs(x) - box.x), overZ = std::max(0.f, std::abs(z) - box.z);
    const float hang = std::max(overX, overZ);
    const float sideX = std::copysign(std::min(std::abs(x), box.x + Clearance), x);
    const float sideZ = std::copysign(std::min(std::abs(z), box.z + Clearance), z);
    // With the default box, `top` is 1.43. A point at x = 2.5, z = 0 reaches 1.5 over the edge: it
    // drops 1.4 and slides 0.1, ending at (1.13, 0.03, 0).
    const float drop = std::min(hang, top - Clearance);
    const float slide = hang - drop;  // what is left over lies on the ground, outwards
    return {sideX + std::copysign(overX > 0 ? slide : 0, x), top - drop,
            sideZ + std::copysign(overZ > 0 ? slide : 0, z)};
}

void Cloth::Drape() {
    const int n = resolution;
    spacingX = size.x / static_cast<float>(n - 1);
    spacingZ = size.y / static_cast<float>(n - 1);
    points.resize(static_cast<size_t>(n * n));
    for (int row = 0; row < n; ++row)
        for (int column = 0; column < n; ++column)
            points[row * n + column] = DrapedPoint(-size.x / 2 + column * spacingX, -size.y / 2 + row * spacingZ);
    // Equal positions mean no speed, so the sheet starts at rest.
    previous = points;
    pending = 0;
    UpdateMesh();
}

void Cloth::Tick() {
    // At most four steps, about 0.067 s, are made up in a frame; after a longer one the sheet lags
    // instead of costing ever more. Time short of a step waits for the next frame.
    pending = std::min(pending + Time::Delta(), MaxStepsAFrame * StepSeconds);
    if (pending < StepSeconds) return;
    while (pending >= StepSeconds) {
        Step();
        pending -= StepSeconds;
    }
    UpdateMesh();
}

void Cloth::Step() {
    const Vector3 pull = (gravity + externalAcceleration) * (StepSeconds * StepSeconds);
    for (size_t i = 0; i < points.size(); ++i) {
        // Repeats the last step's movement less the damping, then adds acceleration times the step
        // squared: gravity alone adds about 2.7 mm a step.
        const Vector3 moved = points[i] + (points[i] - previous[i]) * (1 - damping) + pull;
        previous[i] = points[i];
        points[i] = moved;
    }
    for (int pass = 0; pass < iterations; ++pass) {
        HoldDistances();
        // Holding distances can pull a point into the box or the ground, so keeping out comes last
        // in each pass.
        for (Vector3& point : points) KeepOut(point);
    }
}

// The distance along the sheet is not held on the draped shape but on the flat one, so a sheet keeps its cloth's size.
void Cloth::HoldDistances() {
    const int n = resolution;
    const auto hold = [&](int a, int b, float rest) {
        Vector3& p = points[a];
        Vector3& q = points[b];
        const Vector3 between = q - p;
        const float length = between.Length();
        // Two points in one place give no direction to move along, and the division below would be
        // by 0.
        if (length <= 1e-6f) return;
        // Each end takes half the error: a link 0.5 long with a rest length of 0.4 moves both ends
        // 0.05 inwards. Links that are too short are pushed apart. Later links see the moved
        // points, so one pass does not settle them all.
        const Vector3 correction = between * ((length - rest) / length * 0.5f);
        p += correction;
        q -= correction;
    };
    for (int row = 0; row < n; ++row)
        for (int column = 0; column < n; ++column) {
            if (column + 1 < n) hold(row * n + column, row * n + column + 1, spacingX);
            if (row + 1 < n) hold(row * n + column, (row + 1) * n + column, spacingZ);
        }
}

void Cloth::KeepOut(Vector3& point) const {
    point.y = std::max(point.y, Clearance);
    // The depth behind each face of the box, widened by the clearance; 0 or less on one axis means
    // outside. At (0.9, 1.4, 0) in the default box the depths are 0.13, 0.03 and 2.23, so the
    // point goes up to 1.43.
    const Vector3 inside{box.x + Clearance - std::abs(point.x), 2 * box.y + Clearance - point.y,
                         box.z + Clearance - std::abs(point.z)};
    if (inside.x <= 0 || inside.y <= 0 || inside.z <= 0) return;
    // Out through the nearest face; the box stands on the ground, so never down.
    if (inside.y <= inside.x && inside.y <= inside.z)
        point.y += inside.y;
    else if (inside.x <= inside.z)
        point.x += std::copysign(inside.x, point.x);
    else
        point.z += std::copysign(inside.z, point.z);
}

void Cloth::UpdateMesh() {
    if (!mesh) return;
    MeshData& data = mesh->Edit();
    const int n = resolution;
    data.positions = points;
    for (int row = 0; row < n; ++row)
        for (int column = 0; column < n; ++column) {
            // Spans the neighbours on both sides; at a border the point itself replaces the
            // missing one.
            const Vector3 across =
                points[row * n + std::min(column + 1, n - 1)] - points[row * n + std::max(column - 1, 0)];
            const Vector3 along =
                points[std::min(row + 1, n - 1) * n + column] - points[std::max(row - 1, 0) * n + column];
            // The order of the factors matters: z cross x is y, so a sheet lying flat has normals
            // that point up.
            data.normals[row * n + column] = Vector3::Cross(along, across).Normalized();
        }
}
