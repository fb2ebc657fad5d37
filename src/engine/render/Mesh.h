#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Shapes.h"
#include "engine/render/Forward.h"
#include "engine/render/GpuHandle.h"
#include "engine/scene/Asset.h"

/// Vertices and triangles. Every vertex list but `positions` is either empty or as long as it.
struct MeshData {
    /// Empties every list but keeps its memory and the number of sub-meshes, for meshes refilled each frame.
    void Clear();
    /// What is wrong with the lists' lengths or the indices; empty when nothing is.
    std::string Fault() const;
    /// Averages, by area, the normals of the triangles that share each vertex.
    void RecalculateNormals();

    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector4> tangents;
    std::vector<Color> colors;  ///< white when empty
    std::array<std::vector<Vector2>, 3> uv;
    std::vector<std::vector<uint32_t>> subMeshes;  ///< three indices a triangle, clockwise seen from the front
};

struct MeshHit {
    float distance = 0;  ///< in lengths of the ray's direction
    Vector3 normal;
    int subMesh = 0;
    int triangle = 0;  ///< counted through all sub-meshes
};

/// Geometry that stays readable in memory and reaches the GPU when first drawn after a change.
class Mesh : public Asset {
public:
    static constexpr std::string_view Kind = "mesh";

    Mesh() = default;
    explicit Mesh(MeshData data, std::string meshName = {}) : data(std::move(data)) { name = std::move(meshName); }
    ~Mesh() override;
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    /// The baked form. Decoding throws `std::runtime_error` on damage.
    std::string Encode() const;
    static MeshPtr Decode(std::string_view bytes);

    /// One unit wide, in the xy plane, facing -z.
    static const MeshPtr& Quad();
    /// One unit wide, around the origin. There for tests and benchmarks, which build their scenes of boxes.
    static const MeshPtr& Cube();

    MeshPtr Copy() const { return std::make_shared<Mesh>(Data(), name); }

    const MeshData& Data() const {
        BringVerticesBack();
        return data;
    }
    /// Call it anew for each change: it is what makes the bounds and the GPU's copy follow.
    MeshData& Edit() {
        BringVerticesBack();
        ++version;
        if (watched) ++watchedEdits;
        return data;
    }
    /// For a large mesh that stays as it is: its vertex lists go from memory each time they reach the GPU, and are read
    /// back from there when asked for, and before the context goes. The triangles stay.
    void KeepVerticesOnGpu() { verticesOnGpu = true; }
    /// Whether the vertex lists are on the GPU alone just now.
    bool VerticesAway() const { return awayLengths.has_value(); }
    /// Of a sub-mesh, without asking for the vertices.
    int IndexCount(int subMesh) const { return static_cast<int>(data.subMeshes.at(subMesh).size()); }
    unsigned Version() const { return version; }
    /// From now on its edits count in `WatchedEdits`.
    void Watch() const { watched = true; }
    /// Changes whenever a watched mesh is edited, so that what is worked out from many meshes can be checked at once.
    static uint32_t WatchedEdits() { return watchedEdits; }

    /// Which vertex lists the GPU's copy has, and where they start: the driver builds its fetch of the vertices for
    /// each such shape, so two meshes of one shape share what is built for one look.
    struct VertexShape {
        std::array<uint32_t, 7> starts{};  ///< in bytes from the list before; `UINT32_MAX` for a list it lacks
        bool operator==(const VertexShape&) const = default;
    };
    VertexShape Shape() const;

    int VertexCount() const { return static_cast<int>(awayLengths ? awayLengths->front() : data.positions.size()); }
    int SubMeshCount() const { return static_cast<int>(data.subMeshes.size()); }
    const Bounds& LocalBounds() const;
    /// Whether the data has no fault.
    bool IsSound() const;

    /// The nearest front face along a ray in the mesh's own space.
    std::optional<MeshHit> Raycast(Vector3 origin, Vector3 direction) const;

    /// Makes this the geometry that GL draws; false, with an error logged once, when it is faulty. Needs a GL context.
    bool Bind() const;
    /// Where a sub-mesh starts among the indices of the bound mesh.
    size_t FirstIndex(int subMesh) const;
    /// Binds the mesh's own triangles again, after the bound mesh was drawn with others.
    void BindOwnTriangles() const;

    /// For a mesh of many triangles drawn from every side, as a car is: a painter leaves out those that face away from
    /// it before GL shades their corners and sets them up only to drop them (`CopyFacing`). Works out the triangles'
    /// planes at once, so that drawing takes no memory.
    void TestFacing();
    bool TestsFacing() const { return testsFacing && !awayLengths; }
    /// Copies the indices of those triangles of a run of a sub-mesh that do not surely face away from a viewpoint in
    /// the mesh's own space: a point (w 1), or the direction toward a view from infinitely far (w 0). Those seen at a
    /// grazing angle are kept, so that what is left out is what GL would have culled; with `fromBehind`, the reverse.
    /// `indices` has room for the whole run. Answers how many it copied.
    size_t CopyFacing(int subMesh, int firstIndex, int indexCount, Vector4 viewpoint, bool fromBehind,
                      uint32_t* indices) const;

private:
    /// The lengths of the vertex lists, in the order of the GPU's copy.
    using ListLengths = std::array<uint32_t, 7>;

    void Refresh() const;
    void UploadVertices() const;
    void UploadIndices() const;
    void LetVerticesGo() const;
    void BringVerticesBack() const;
    void RefreshPlanes() const;

    static inline uint32_t watchedEdits = 0;

    mutable MeshData data;  ///< Its vertex lists are empty while they are away.
    bool verticesOnGpu = false;
    mutable std::optional<ListLengths> awayLengths;
    unsigned version = 1;
    mutable bool watched = false;
    mutable unsigned refreshedVersion = 0;
    mutable unsigned uploadedVersion = 0;
    mutable Bounds bounds;
    mutable bool sound = true;
    mutable GpuHandle vertexArray{GpuKind::VertexArray};
    mutable GpuHandle vertexBuffer{GpuKind::Buffer};
    mutable GpuHandle indexBuffer{GpuKind::Buffer};
    bool testsFacing = false;
    /// The plane of each triangle through all sub-meshes, a unit normal toward its front and its distance from the
    /// origin, as of `planesVersion`.
    mutable std::vector<Vector4> planes;
    mutable unsigned planesVersion = 0;
};
