/*
 * Builds a sheet mesh as a grid of vertices centred on the origin, two triangles to a cell, and
 * places rim pieces from their own rotations.
 */
#include "authoring/Fabric.h"

#include "engine/render/Mesh.h"
#include "wire/MathV.h"

MeshPtr Fabric::Create() const {
    if (numWidth < 1 || numHeight < 1) throw std::invalid_argument("a sheet needs at least one cell");
    const Vector2 extent(width, height);
    // The sine relation makes a corner's distance over the radius equal sin(curveAngle): a 6 by 8
    // sheet at 30 degrees has radius 5 / 0.5 = 10. Radius 0 marks a flat sheet.
    const float radius = curveAngle > 0 ? (extent / 2).Length() / std::sin(curveAngle * Math::DegToRad) : 0;

    MeshData sheet;
    std::vector<uint32_t>& triangles = sheet.subMeshes.emplace_back();
    for (int row = 0; row <= numHeight; ++row) {
        for (int column = 0; column <= numWidth; ++column) {
            // Rows hold numWidth + 1 vertices, so with two columns of cells vertex 3 lies above
            // vertex 0.
            const uint32_t here = sheet.positions.size(), above = here + numWidth + 1;
            const Vector2 uv = sheet.uv[0].emplace_back(float(column) / numWidth, float(row) / numHeight);
            const Vector2 place = Vector2::Scale(uv, extent) - extent / 2;
            sheet.positions.emplace_back(place.x, radius > 0 ? -radius * MathV::RATE_INC(place.Length() / radius) : 0,
                                         place.y);
            if (row < numHeight && column < numWidth)
                triangles.insert(triangles.end(), {above, above + 1, here, here, above + 1, here + 1});
        }
    }
    // Tangents cannot be had without normals.
    if (makeNormal || makeTangent) sheet.RecalculateNormals();
    if (makeTangent) MathV::CalcTangent(sheet);
    // Normals made only for the tangents are dropped once those are done.
    if (!makeNormal) sheet.normals.clear();
    return std::make_shared<Mesh>(std::move(sheet), Name());
}

void EarthRimController::OnDrawSelected() const {
    for (const Ref<SceneObject> piece : pieces) {
        if (!piece) continue;
        piece->SetLocalPosition(piece->LocalRotation() * Vector3::Up * distance);
        piece->SetLocalScale({size * aspect, size, 1});
    }
}
