#pragma once

#include "engine/render/Mesh.h"

constexpr int cornersPerQuad = 4;
constexpr int indicesPerQuad = 6;

/// Adds a quad to the first sub-mesh. It reaches `right` and `up` from its middle and shows that part of the texture.
inline void AddQuad(MeshData& mesh, Vector3 middle, Vector3 right, Vector3 up, Color color, Rect uv = {0, 0, 1, 1}) {
    const auto first = static_cast<uint32_t>(mesh.positions.size());
    for (const Vector2 corner : {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)}) {
        mesh.positions.push_back(middle + right * (corner.x * 2 - 1) + up * (corner.y * 2 - 1));
        mesh.uv[0].push_back(uv.Min() + Vector2::Scale(uv.Size(), corner));
        mesh.colors.push_back(color);
    }
    for (const uint32_t corner : {0, 1, 2, 0, 2, 3}) mesh.subMeshes[0].push_back(first + corner);
}

inline void ReserveQuads(MeshData& mesh, size_t count) {
    mesh.positions.reserve(count * cornersPerQuad);
    mesh.uv[0].reserve(count * cornersPerQuad);
    mesh.colors.reserve(count * cornersPerQuad);
    mesh.subMeshes[0].reserve(count * indicesPerQuad);
}

/// The mesh's data with one empty sub-mesh, and all its memory kept.
inline MeshData& Refill(Mesh& mesh) {
    MeshData& data = mesh.Edit();
    data.Clear();
    data.subMeshes.resize(1);
    return data;
}

/// A plane's two axes, of which the first turns towards the second.
struct Axes {
    Vector3 right, up;

    Axes Turned(float degrees) const {
        if (degrees == 0) return *this;
        const float cosine = std::cos(degrees * Math::DegToRad), sine = std::sin(degrees * Math::DegToRad);
        return {right * cosine + up * sine, up * cosine - right * sine};
    }
};
