/*
 * Collects renderers until a flush, then copies those that suit into one new mesh and notes in
 * each renderer where its triangles begin. Flush filters and sorts by place, and Merge copies the
 * vertices in that order, sorts the sub-meshes by material and detail level, and writes the
 * indices last. Both sorts are stable, so place still decides among sub-meshes of equal material
 * and level.
 */
#include "engine/render/StaticBatcher.h"

#include "engine/render/Frustum.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace {

/// A larger mesh is worth a draw call of its own.
constexpr int mostVertices = 2000;
constexpr float cellMetres = 8;

std::vector<Ref<MeshRenderer>> offered;

/// Interleaves the bits of the ground cell's coordinates, so that things close in this order are close on the ground.
uint32_t PlaceKey(const MeshRenderer* renderer) {
    // Two coordinates of 16 bits fill the 32-bit key. A center at x 20, z 9 lies in cell 2, 1: bit
    // 1 of x becomes bit 2 of the key, bit 0 of z becomes bit 1, and the key is 6.
    constexpr int bits = 16;
    const Vector3 center = renderer->WorldBounds().Center();
    const uint32_t x = Math::FloorToInt(center.x / cellMetres);
    const uint32_t z = Math::FloorToInt(center.z / cellMetres);
    uint32_t key = 0;
    for (int bit = 0; bit < bits; ++bit) key |= (x >> bit & 1) << 2 * bit | (z >> bit & 1) << (2 * bit + 1);
    return key;
}

/// Fills what earlier meshes left out of a list with `absent`, then appends.
template <class V, class Convert = std::identity>
void AppendList(std::vector<V>& to, const std::vector<V>& from, size_t firstVertex, V absent, Convert convert = {}) {
    // A list stays empty until some mesh has it. After 4 vertices without colors, a mesh of 3 with
    // colors first fills 4 entries with white and then adds its own, which makes 7.
    if (from.empty() && to.empty()) return;
    to.resize(firstVertex, absent);
    for (const V& value : from) to.push_back(convert(value));
}

void AppendVertices(MeshData& to, const MeshData& from, const Matrix4& placement) {
    // Has to be read before the positions grow, as the other lists are lined up with it.
    const size_t first = to.positions.size();
    const Matrix4 forNormals = NormalMatrix(placement);
    // A mirrored placement turns the bitangent around, so the sign in w has to follow.
    const float handedness = Mirrors(placement) ? -1 : 1;
    for (const Vector3 position : from.positions) to.positions.push_back(placement.TransformPoint(position));
    AppendList(to.normals, from.normals, first, Vector3::Up,
               [&](Vector3 normal) { return forNormals.TransformVector(normal).Normalized(); });
    AppendList(to.tangents, from.tangents, first, Vector4(), [&](Vector4 tangent) {
        return Vector4(placement.TransformVector(tangent.XYZ()).Normalized(), tangent.w * handedness);
    });
    AppendList(to.colors, from.colors, first, Color::White);
    for (size_t set = 0; set < to.uv.size(); ++set) AppendList(to.uv[set], from.uv[set], first, Vector2());
}

/// One sub-mesh of one renderer.
struct Piece {
    MeshRenderer* renderer;
    int subMesh;
    uint32_t firstVertex;
    size_t materialRank;
};

void AppendTriangles(std::vector<uint32_t>& to, const Piece& piece) {
    const auto& from = piece.renderer->SharedMesh()->Data().subMeshes[piece.subMesh];
    const size_t first = to.size();
    for (const uint32_t index : from) to.push_back(piece.firstVertex + index);
    // Mirroring flips the winding. Reversing the whole list turns 0 1 2 3 4 5 into 5 4 3 2 1 0:
    // the triangles stay in threes, and each is wound the other way.
    if (Mirrors(piece.renderer->Owner()->LocalToWorld())) std::reverse(to.begin() + first, to.end());
}

std::vector<Piece> MergeVertices(MeshData& merged, const std::vector<MeshRenderer*>& renderers) {
    std::vector<Piece> pieces;
    std::unordered_map<const Material*, size_t> ranks;
    for (MeshRenderer* renderer : renderers) {
        const auto& materials = renderer->SharedMaterials();
        for (int subMesh = 0; subMesh < renderer->SharedMesh()->SubMeshCount(); ++subMesh) {
            const Material* material = subMesh < std::ssize(materials) ? materials[subMesh].get() : nullptr;
            // Ranks follow first appearance and not addresses, so the same order of renderers
            // gives the same mesh. Sub-meshes without a material share the rank of null.
            const size_t rank = ranks.try_emplace(material, ranks.size()).first->second;
            pieces.emplace_back(renderer, subMesh, merged.positions.size(), rank);
        }
        AppendVertices(merged, renderer->SharedMesh()->Data(), renderer->Owner()->LocalToWorld());
    }
    // An empty mesh makes every list that is in use as long as the positions.
    AppendVertices(merged, {}, {});
    return pieces;
}

}  // namespace

void StaticBatcher::Offer(Ref<MeshRenderer> renderer) { offered.push_back(renderer); }

void StaticBatcher::Flush(bool merge) {
    std::vector<MeshRenderer*> renderers;
    for (const Ref<MeshRenderer> renderer : offered)
        if (merge && renderer && Suits(*renderer)) renderers.push_back(renderer.Get());
    offered.clear();
    if (renderers.size() < 2) return;
    std::ranges::stable_sort(renderers, {}, PlaceKey);
    Merge(renderers);
}

bool StaticBatcher::Suits(const MeshRenderer& renderer) {
    return renderer.Owner()->IsStatic() && renderer.mesh && !renderer.IsBatched() &&
           renderer.mesh->VertexCount() <= mostVertices && renderer.mesh->IsSound();
}

void StaticBatcher::Merge(const std::vector<MeshRenderer*>& renderers) {
    const auto merged = std::make_shared<Mesh>(MeshData(), "Static batch");
    merged->KeepVerticesOnGpu();
    MeshData& data = merged->Edit();
    std::vector<Piece> pieces = MergeVertices(data, renderers);
    // Neighbours shown at the same level of detail lie together, so that a stretch of far trees is one call.
    std::ranges::stable_sort(
        pieces, {}, [](const Piece& piece) { return std::pair(piece.materialRank, piece.renderer->detailLevel); });

    // Has to come before the loop below, which writes into these lists of first indices. The two
    // versions record which state of the mesh and the transform was copied.
    for (MeshRenderer* renderer : renderers)
        renderer->batched = {merged, std::vector<int>(renderer->mesh->SubMeshCount()), renderer->mesh->Version(),
                             renderer->Owner()->TransformVersion()};
    std::vector<uint32_t>& indices = data.subMeshes.emplace_back();
    for (const Piece& piece : pieces) {
        // Taken before the triangles are added: pieces of 36 and 12 indices begin at 0 and 36.
        piece.renderer->batched.firstIndices[piece.subMesh] = static_cast<int>(indices.size());
        AppendTriangles(indices, piece);
    }
}
