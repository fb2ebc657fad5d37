/*
 * Marks the vertices that triangles refer to, numbers the marked ones in their old order, then
 * closes the gaps in each attribute list by the same marks.
 */
#include "authoring/MeshEditing.h"

void RemoveUnusedVertices(MeshData& data) {
    std::vector<bool> used(data.positions.size());
    for (const auto& triangles : data.subMeshes)
        for (const uint32_t index : triangles) used[index] = true;

    std::vector<uint32_t> newIndices;
    // With only vertices 0 and 2 of three in use, the entries are 0, 1, 1; the middle one is never
    // looked up.
    for (uint32_t kept = 0; const bool isUsed : used) newIndices.push_back(isUsed ? kept++ : kept);
    for (auto& triangles : data.subMeshes)
        for (uint32_t& index : triangles) index = newIndices[index];

    const auto compact = [&](auto& list) {
        size_t kept = 0;
        for (size_t index = 0; index < list.size(); ++index)
            if (used[index]) list[kept++] = list[index];
        list.resize(kept);
    };
    compact(data.positions);
    compact(data.normals);
    compact(data.tangents);
    compact(data.colors);
    for (auto& set : data.uv) compact(set);
}
