/*
 * Holds triangle meshes, uploads them for drawing, casts rays at them and picks out the triangles
 * that face a viewpoint. A change of `version` marks the bounds, the soundness check, the planes
 * and the GPU's buffers as out of date, and each is renewed when next needed. After an upload
 * `Bind` may free the vertex lists in main memory, which leaves `awayLengths` set and the mesh
 * listed in `awayMeshes`. Code that reads vertices then calls `BringVerticesBack` first. The index
 * lists stay in main memory throughout.
 */
#include "engine/render/Mesh.h"

#include <GLES3/gl3.h>

#include <cstring>

#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/render/GpuContext.h"
#include "engine/render/VertexLayout.h"

namespace {

/// In shares of a triangle: lets a ray along an edge hit one of the two triangles that meet there.
constexpr float edgeTolerance = 1e-5f;

// The order of these visits is the layout of the vertex buffer and the numbering of `ListLengths`.
// Uploading, reading back and `Shape` all rely on it being the same.
template <class Data, class Visit>
void ForEachVertexList(Data& data, Visit visit) {
    visit(PositionAttribute, data.positions);
    visit(NormalAttribute, data.normals);
    visit(TangentAttribute, data.tangents);
    visit(ColorAttribute, data.colors);
    for (unsigned set = 0; set < data.uv.size(); ++set) visit(FirstUvAttribute + set, data.uv[set]);
}

template <class V>
size_t BytesOf(const std::vector<V>& list) {
    return list.size() * sizeof(V);
}

/// A unit square that faces `rotation * -z`, so far from the origin.
void AddSquare(MeshData& data, Quaternion rotation, float offset) {
    const auto first = static_cast<uint32_t>(data.positions.size());
    for (const Vector2 corner : {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)}) {
        data.positions.push_back(rotation * Vector3(corner - Vector2::One / 2, -offset));
        data.normals.push_back(rotation * Vector3::Back);
        data.uv[0].push_back(corner);
    }
    data.subMeshes.resize(1);
    // The corners run so that the triangle's cross product points along the normal: (0, 1, 0) x
    // (1, 1, 0) = (0, 0, -1). `HitFrontFace` takes that side for the front.
    for (const uint32_t corner : {0, 1, 2, 0, 2, 3}) data.subMeshes[0].push_back(first + corner);
}

/// The meshes whose vertex lists are on the GPU alone.
std::vector<const Mesh*> awayMeshes;

// The GPU's copy goes with the context.
const GpuContext::BeforeDetach bringingBack([] {
    while (!awayMeshes.empty()) awayMeshes.back()->Data();
});

// Solves for the point as shares of the edges to b and c. With a = (0, 0, 0), b = (0, 1, 0), c =
// (1, 0, 0), a ray from (0.25, 0.5, -2) along (0, 0, 1) has `facing` 1, `towardB` 0.5, `towardC`
// 0.25 and `distance` 2. The distance counts in lengths of `direction`.
std::optional<MeshHit> HitFrontFace(Vector3 origin, Vector3 direction, Vector3 a, Vector3 b, Vector3 c) {
    const Vector3 normal = Vector3::Cross(b - a, c - a);
    const float facing = -Vector3::Dot(direction, normal);
    // Drops triangles seen from behind or edge on, and those without area, before anything is
    // divided by `facing`.
    if (facing <= 0) return {};

    const Vector3 side = Vector3::Cross(origin - a, direction);
    const float towardB = Vector3::Dot(c - a, side) / facing;
    const float towardC = -Vector3::Dot(b - a, side) / facing;
    const float distance = Vector3::Dot(origin - a, normal) / facing;
    const bool inside =
        towardB >= -edgeTolerance && towardC >= -edgeTolerance && towardB + towardC <= 1 + edgeTolerance;
    if (!inside || distance < 0) return {};
    return MeshHit{.distance = distance, .normal = normal / normal.Length()};
}

}  // namespace

// Keeps the number of submeshes and the storage of the lists, so refilling to a similar size need
// not allocate.
void MeshData::Clear() {
    positions.clear();
    normals.clear();
    tangents.clear();
    colors.clear();
    for (auto& set : uv) set.clear();
    for (auto& indices : subMeshes) indices.clear();
}

// An empty text means sound. A vertex list may be missing altogether, but otherwise has to match
// the positions in length.
std::string MeshData::Fault() const {
    bool evenLists = true;
    ForEachVertexList(
        *this, [&](unsigned, const auto& list) { evenLists &= list.empty() || list.size() == positions.size(); });
    if (!evenLists) return "its vertex lists differ in length";
    for (const auto& indices : subMeshes) {
        if (indices.size() % 3 != 0) return "a triangle lacks a corner";
        // The largest element of an empty list is undefined, hence the first test.
        if (!indices.empty() && std::ranges::max(indices) >= positions.size()) return "an index names no vertex";
    }
    return {};
}

void MeshData::RecalculateNormals() {
    normals.assign(positions.size(), Vector3::Zero);
    for (const auto& indices : subMeshes) {
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            const Vector3 a = positions.at(indices[i]);
            const Vector3 normal = Vector3::Cross(positions.at(indices[i + 1]) - a, positions.at(indices[i + 2]) - a);
            // The cross product is as long as twice the triangle's area, so large triangles weigh
            // more in a shared corner's normal. `at` above has already checked the indices.
            for (size_t corner = 0; corner < 3; ++corner) normals[indices[i + corner]] += normal;
        }
    }
    // Not `Normalized`: the sum for millimetre-sized triangles is below what that takes for zero.
    for (Vector3& normal : normals)
        if (const float length = normal.Length(); length > 0) normal /= length;
}

const MeshPtr& Mesh::Quad() {
    static const MeshPtr quad = [] {
        MeshData data;
        AddSquare(data, Quaternion::Identity, 0);
        return std::make_shared<Mesh>(std::move(data), "Quad");
    }();
    return quad;
}

const MeshPtr& Mesh::Cube() {
    static const MeshPtr cube = [] {
        MeshData data;
        // Each side has its own four corners, 24 in all, so that normals are not shared across
        // edges.
        for (const float yaw : {0.f, 90.f, 180.f, 270.f}) AddSquare(data, Quaternion::Euler(0, yaw, 0), 0.5f);
        for (const float pitch : {90.f, -90.f}) AddSquare(data, Quaternion::Euler(pitch, 0, 0), 0.5f);
        return std::make_shared<Mesh>(std::move(data), "Cube");
    }();
    return cube;
}

Mesh::~Mesh() {
    // `awayMeshes` holds plain pointers, and a mesh is listed there just while `awayLengths` is
    // set.
    if (awayLengths) std::erase(awayMeshes, this);
}

const Bounds& Mesh::LocalBounds() const {
    Refresh();
    return bounds;
}

bool Mesh::IsSound() const {
    Refresh();
    return sound;
}

// Reads the positions in main memory. `Bind` gets here before it lets them go, so that the stored
// results serve while they are away.
void Mesh::Refresh() const {
    if (refreshedVersion == version) return;
    refreshedVersion = version;
    bounds = {};
    for (const Vector3 position : data.positions) bounds.Include(position);
    sound = data.Fault().empty();
}

std::optional<MeshHit> Mesh::Raycast(Vector3 origin, Vector3 direction) const {
    BringVerticesBack();
    // Soundness guarantees whole triangles and valid indices, so the loop below checks neither.
    // The box gets a unit direction, the triangles the given one: along (0, 0, 2), a hit 4 units
    // away has distance 2.
    if (!IsSound() || !bounds.Intersect({origin, direction / direction.Length()})) return {};
    std::optional<MeshHit> nearest;
    int triangle = 0;
    for (int subMesh = 0; subMesh < SubMeshCount(); ++subMesh) {
        const auto& indices = data.subMeshes[subMesh];
        for (size_t i = 0; i < indices.size(); i += 3, ++triangle) {
            const auto hit = HitFrontFace(origin, direction, data.positions[indices[i]], data.positions[indices[i + 1]],
                                          data.positions[indices[i + 2]]);
            // Of equally near hits the first stays. `triangle` counts on across submeshes.
            if (hit && (!nearest || hit->distance < nearest->distance))
                nearest = MeshHit{hit->distance, hit->normal, subMesh, triangle};
        }
    }
    return nearest;
}

bool Mesh::Bind() const {
    // `Ensure` stands first, so that it runs whatever the versions say.
    const bool stale = vertexArray.Ensure() || uploadedVersion != version;
    // Set even for an unsound mesh, so that its error is not logged again at every draw.
    uploadedVersion = version;
    if (!IsSound()) {
        if (stale) Log::Error("The mesh '{}' cannot be drawn: {}", name, data.Fault());
        return false;
    }
    // Comes before the uploads, because the vertex array records the attribute pointers and the
    // index buffer bound while it is active.
    glBindVertexArray(vertexArray.Id());
    if (stale) {
        BringVerticesBack();  // for a new context
        UploadVertices();
        UploadIndices();
        if (verticesOnGpu) LetVerticesGo();
    }
    return true;
}

Mesh::VertexShape Mesh::Shape() const {
    // Software GL reads lists that start within its largest relative offset of each other (2047 bytes) as one, at
    // their distances: a small mesh's shape depends on its length. Those further apart are each read on their own.
    constexpr uint32_t readApart = 2048;
    VertexShape shape;
    // Marks a list without vertices, which would otherwise look like one that starts at 0.
    shape.starts.fill(UINT32_MAX);
    uint32_t offset = 0, previous = 0;
    size_t list = 0;
    ForEachVertexList(data, [&]<class V>(unsigned, const std::vector<V>& vertices) {
        const uint32_t length = awayLengths ? awayLengths->at(list) : static_cast<uint32_t>(vertices.size());
        if (length > 0) {
            // Measured from the previous list's start: 100 positions of 12 bytes put the normals
            // at 1200, while 200 would put them at 2400, which is stored as 2048.
            shape.starts.at(list) = list > 0 && offset - previous >= readApart ? readApart : offset - previous;
            previous = offset;
            offset += length * static_cast<uint32_t>(sizeof(V));
        }
        ++list;
    });
    return shape;
}

void Mesh::LetVerticesGo() const {
    ListLengths lengths{};
    size_t list = 0;
    ForEachVertexList(data, [&]<class V>(unsigned, std::vector<V>& vertices) {
        lengths.at(list++) = static_cast<uint32_t>(vertices.size());
        // Swapping with an empty vector frees the memory, which `clear` would keep.
        std::vector<V>().swap(vertices);
    });
    awayLengths = lengths;
    // Listed so that the hook before the context's detach can fetch the vertices in time.
    awayMeshes.push_back(this);
}

void Mesh::BringVerticesBack() const {
    if (!awayLengths) return;
    const ListLengths lengths = *std::exchange(awayLengths, std::nullopt);
    std::erase(awayMeshes, this);
    size_t bytes = 0;
    size_t list = 0;
    ForEachVertexList(data, [&]<class V>(unsigned, std::vector<V>& vertices) {
        // The lists get their lengths before the read, so even if it fails the indices still name
        // vertices.
        vertices.resize(lengths.at(list++));
        bytes += BytesOf(vertices);
    });
    const char* mapped = nullptr;
    if (vertexBuffer.Exists()) {
        // This target leaves the bindings used for drawing as they are.
        glBindBuffer(GL_COPY_READ_BUFFER, vertexBuffer.Id());
        mapped = static_cast<const char*>(glMapBufferRange(GL_COPY_READ_BUFFER, 0, bytes, GL_MAP_READ_BIT));
    }
    if (!mapped) return Log::Error("The vertices of the mesh '{}' could not be read back from the GPU", name);
    size_t offset = 0;
    ForEachVertexList(data, [&]<class V>(unsigned, std::vector<V>& vertices) {
        if (vertices.empty()) return;
        std::memcpy(vertices.data(), mapped + offset, BytesOf(vertices));
        offset += BytesOf(vertices);
    });
    glUnmapBuffer(GL_COPY_READ_BUFFER);
}

// Submeshes lie end to end in the index buffer: with 36 and 12 indices, the second starts at 36,
// and passing the count of submeshes gives the total, 48.
size_t Mesh::FirstIndex(int subMesh) const {
    size_t first = 0;
    for (int i = 0; i < subMesh; ++i) first += data.subMeshes[i].size();
    return first;
}

void Mesh::TestFacing() {
    testsFacing = true;
    // Done now, so that the first `CopyFacing` need not wait for it or for a read from the GPU.
    RefreshPlanes();
}

// Stores one plane per triangle, in index buffer order, as a unit normal and its dot product with
// a corner.
void Mesh::RefreshPlanes() const {
    if (planesVersion == version) return;
    planesVersion = version;
    BringVerticesBack();
    planes.clear();
    for (const std::vector<uint32_t>& list : data.subMeshes)
        for (size_t i = 0; i + 2 < list.size(); i += 3) {
            const Vector3 a = data.positions[list[i]];
            const Vector3 normal = Vector3::Cross(data.positions[list[i + 1]] - a, data.positions[list[i + 2]] - a);
            const float length = normal.Length();
            // A triangle without area draws nothing, and is kept like one seen edge on.
            const Vector3 unit = length > 0 ? normal / length : Vector3::Zero;
            planes.emplace_back(unit, Vector3::Dot(unit, a));
        }
}

// The binding belongs to the active vertex array, so this mesh's has to be bound.
void Mesh::BindOwnTriangles() const { glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer.Id()); }

// Copies the triangles that may face the viewpoint and returns the number of indices written.
// `indices` needs room for all `indexCount` of them, and `firstIndex` has to start a triangle. A
// viewpoint with w above 0 is a point, one with w = 0 a direction.
size_t Mesh::CopyFacing(int subMesh, int firstIndex, int indexCount, Vector4 viewpoint, bool fromBehind,
                        uint32_t* indices) const {
    const uint32_t* from = data.subMeshes.at(subMesh).data() + firstIndex;
    const auto copyAll = [&] {
        std::copy(from, from + indexCount, indices);
        return static_cast<size_t>(indexCount);
    };
    RefreshPlanes();

    // So much nearer to edge on than this, GL might still draw it if its arithmetic differs from ours.
    constexpr float grazing = 0.02f;
    Vector4 eye = viewpoint;
    float margin = grazing;
    if (eye.w > 0) {
        eye = eye / eye.w;
        const Bounds& box = LocalBounds();
        // The sum is at least the distance to the farthest vertex: 8 to the centre and a half
        // diagonal of 2 give a margin of 0.02 * 10 = 0.2.
        margin *= Vector3::Distance(eye.XYZ(), box.Center()) + box.Extents().Length();
    } else if (eye.w == 0 && eye.SqrLength() > 0) {
        eye = eye.Normalized();
    } else {
        return copyAll();
    }
    // A NaN would fail the comparison below and drop every triangle.
    if (!std::isfinite(margin) || !std::isfinite(eye.SqrLength())) return copyAll();
    // Flips the sign of every `side`, w included.
    if (fromBehind) eye = -eye;

    // In front of its plane, the eye is on the side of the triangle's front.
    const Vector4* plane = planes.data() + (FirstIndex(subMesh) + firstIndex) / 3;
    uint32_t* to = indices;
    for (int i = 0; i + 2 < indexCount; i += 3, ++plane, from += 3) {
        to[0] = from[0];
        to[1] = from[1];
        to[2] = from[2];
        // For the plane z = 5 facing -z, stored as (0, 0, -1, -5), an eye at the origin gives 5:
        // in front.
        const float side = plane->x * eye.x + plane->y * eye.y + plane->z * eye.z - plane->w * eye.w;
        // The triangle is already written; if it faces away, the next one overwrites it.
        to += side > -margin ? 3 : 0;
    }
    return static_cast<size_t>(to - indices);
}

void Mesh::UploadVertices() const {
    size_t size = 0;
    ForEachVertexList(data, [&](unsigned, const auto& list) { size += BytesOf(list); });
    const bool isNew = vertexBuffer.Ensure();
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer.Id());
    // Fresh storage for the whole size, filled list by list below.
    glBufferData(GL_ARRAY_BUFFER, size, nullptr, isNew ? GL_STATIC_DRAW : GL_DYNAMIC_DRAW);

    size_t offset = 0;
    ForEachVertexList(data, [&]<class V>(unsigned attribute, const std::vector<V>& list) {
        // Otherwise a list that the mesh no longer has would keep its old pointer in the vertex
        // array.
        if (list.empty()) return glDisableVertexAttribArray(attribute);
        glBufferSubData(GL_ARRAY_BUFFER, offset, BytesOf(list), list.data());
        glVertexAttribPointer(attribute, sizeof(V) / sizeof(float), GL_FLOAT, GL_FALSE, 0,
                              reinterpret_cast<void*>(offset));
        glEnableVertexAttribArray(attribute);
        offset += BytesOf(list);
    });
}

void Mesh::UploadIndices() const {
    const bool isNew = indexBuffer.Ensure();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer.Id());
    // `FirstIndex` relies on the submeshes being written without gaps, in their order.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, FirstIndex(SubMeshCount()) * sizeof(uint32_t), nullptr,
                 isNew ? GL_STATIC_DRAW : GL_DYNAMIC_DRAW);
    size_t offset = 0;
    for (const auto& indices : data.subMeshes) {
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, offset, BytesOf(indices), indices.data());
        offset += BytesOf(indices);
    }
}
