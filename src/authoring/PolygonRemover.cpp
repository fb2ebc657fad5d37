/*
 * Picks triangles by number and cuts them out of a copy of the mesh. SetDirty loads the joint
 * lists, SetCursor and Select work with places in them, and Doit removes the chosen triangles and
 * loads the lists anew, because places and vertex numbers have shifted. Until SetDirty has filled
 * the lists, SetCursor does nothing. Two further components record measures of a mesh and a
 * renderer when their object is selected.
 */
#include "authoring/PolygonRemover.h"

#include "authoring/MeshEditing.h"
#include "engine/render/MeshCollider.h"
#include "engine/render/MeshRenderer.h"

namespace {

std::vector<uint32_t> AllIndices(const MeshData& data) {
    std::vector<uint32_t> indices;
    for (const auto& subMesh : data.subMeshes) indices.insert(indices.end(), subMesh.begin(), subMesh.end());
    return indices;
}

/// The sub-mesh that holds an entry of the joint list; `idx` becomes its place there. Null past the end.
std::vector<uint32_t>* _FindSub(MeshData& data, int& idx) {
    for (auto& subMesh : data.subMeshes) {
        if (idx < std::ssize(subMesh)) return &subMesh;
        // With sub-meshes of 6 and 9 indices, entry 9 becomes place 3 of the second.
        idx -= std::ssize(subMesh);
    }
    return nullptr;
}

}  // namespace

void PolygonRemover::SetCursor(int idxTri) {
    if (triangles.empty()) return;
    cursor = idxTri < 0 ? -1 : idxTri * 3;
    if (cursor < 0) return;
    for (int corner = 0; corner < 3; ++corner) cursorPoses[corner] = vertices[triangles.at(cursor + corner)];
}

// Toggles the triangle under the cursor. Without `additional` the rest of the selection goes too,
// so a plain pick of a chosen triangle, or of none, leaves nothing selected.
void PolygonRemover::Select(bool additional) {
    const bool wasSelected = std::erase(selected, cursor) > 0;
    if (!additional) selected.clear();
    if (cursor >= 0 && !wasSelected) selected.push_back(cursor);
}

void PolygonRemover::StartDrag(Vector2 scrPos) {
    startDrag = endDrag = scrPos;
    dragging = true;
}

void PolygonRemover::SetDirty() {
    cursor = -1;
    vertices = mf->SharedMesh()->Data().positions;
    triangles = AllIndices(mf->SharedMesh()->Data());
    collider->mesh = mf->SharedMesh();
}

void PolygonRemover::Revert() {
    mf->SetMesh(sharedMesh);
    // The selection holds places in the edited mesh's list, which mean other triangles in the
    // restored one.
    Deselect();
    SetDirty();
}

void PolygonRemover::Check() const {
    const std::vector<uint32_t> shown = AllIndices(mf->SharedMesh()->Data());
    int same = 0;
    for (size_t i = 0; i < std::min(shown.size(), triangles.size()); ++i) same += shown[i] == triangles[i];
    Log::Info("{} / {} triangles same", same, shown.size());
}

void PolygonRemover::Doit() {
    if (selected.empty()) return;
    MeshPtr edited = mf->SharedMesh();
    // The name's tail marks a mesh that is already a copy, so the first edit copies and later ones
    // go on with that copy.
    if (!edited->name.ends_with(MESH_NAME_TAIL)) {
        edited = edited->Copy();
        edited->name += MESH_NAME_TAIL;
    }
    MeshData& data = edited->Edit();
    // From the back, so that the places of the others stay true.
    std::ranges::sort(selected, std::greater());
    // With 3 and 9 chosen, 9 goes first; taking out 3 first would have moved the other triangle to
    // 6.
    for (const int triangle : std::exchange(selected, {})) _remove_triangle(data, triangle);
    RemoveUnusedVertices(data);
    mf->SetMesh(edited);
    SetDirty();
}

// The sub-mesh stays in the list even when its last triangle goes, so the numbers of the other
// sub-meshes hold.
void PolygonRemover::_remove_triangle(MeshData& data, int t) {
    std::vector<uint32_t>* subMesh = _FindSub(data, t);
    if (!subMesh) return Log::Error("Can not Found Triangle");
    subMesh->erase(subMesh->begin() + t, subMesh->begin() + t + 3);
}

void ShowMeshInfo::OnEditorSelected() {
    const Ref<MeshRenderer> renderer = GetComponent<MeshRenderer>();
    // A count above zero means that the mesh was recorded before; later selections keep those
    // figures.
    if (cntVertices > 0 || !renderer || !renderer->SharedMesh()) return;
    const MeshData& data = renderer->SharedMesh()->Data();
    cntVertices = std::ssize(data.positions);
    cntNormals = std::ssize(data.normals);
    cntColors = std::ssize(data.colors);
    cntIndices.clear();
    for (const auto& subMesh : data.subMeshes) cntIndices.push_back(std::ssize(subMesh));
    uv = data.uv;
}

void ShowRendererSize::OnEditorSelected() {
    if (const Ref<Renderer> renderer = GetComponent<Renderer>(); renderer && size == Vector3::Zero)
        size = renderer->WorldBounds().Size();
}
