#pragma once

#include <array>
#include <vector>

#include "engine/render/Forward.h"
#include "engine/scene/Component.h"

class MeshCollider;
class MeshRenderer;
struct MeshData;

/// Deletes chosen triangles from a copy of its object's mesh. A triangle is known by the place of its first corner in
/// `triangles`, which holds all sub-meshes one after another.
class PolygonRemover : public Component {
public:
    static constexpr std::string_view MESH_NAME_TAIL = "(PolygonRemoved)";

    /// Takes a triangle's number, as a ray's hit gives it; a negative one is none.
    void SetCursor(int idxTri);
    void Select(bool additional);
    void Deselect() { selected.clear(); }
    void StartDrag(Vector2 scrPos);
    void EndDrag() { dragging = false; }
    /// Reads the shown mesh again.
    void SetDirty();
    void Revert();
    /// Logs how much of `triangles` still agrees with the shown mesh.
    void Check() const;
    void Doit();

    MeshPtr sharedMesh;  ///< As it was before any edit.
    bool editMode = false;
    Ref<MeshRenderer> mf;
    Ref<MeshCollider> collider;
    std::vector<Vector3> vertices;
    std::vector<uint32_t> triangles;
    int cursor = -1;
    std::array<Vector3, 3> cursorPoses;
    std::vector<int> selected;
    bool dragging = false;
    Vector2 startDrag, endDrag;

private:
    void _remove_triangle(MeshData& data, int t);
};

/// Records the counts of its object's mesh, for display.
class ShowMeshInfo : public Component {
public:
    void OnEditorSelected();

    int cntVertices = 0, cntNormals = 0, cntColors = 0;
    std::vector<int> cntIndices;  ///< One a sub-mesh.
    std::array<std::vector<Vector2>, 3> uv;
};

/// Records the size of its object's renderer in the world, for display.
class ShowRendererSize : public Component {
public:
    void OnEditorSelected();

    Vector3 size;
};
