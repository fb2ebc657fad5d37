/*
 * Changes a finished canvas mesh by adding shifted copies of it or tinting its vertices. A change
 * of shadow colour or distance, like switching an effect on or off, marks the graphic's mesh
 * dirty, and Modify then works on the mesh it is given. Shadow and Outline share AddCopiesBehind
 * and differ only in the offsets.
 */
#include "engine/canvas/MeshEffects.h"

#include "engine/canvas/Graphic.h"
#include "engine/scene/Reflection.h"

REGISTER_COMPONENT(MeshEffect, Component);
REGISTER_COMPONENT(Shadow, MeshEffect);
REGISTER_COMPONENT(Outline, Shadow);
REGISTER_COMPONENT(Fade, MeshEffect);

void MeshEffect::MarkMeshDirty() {
    if (const Ref<Graphic> graphic = GetComponent<Graphic>()) graphic->MarkMeshDirty();
}

void Shadow::Describe(Type<Shadow>& type) { type.Field("color", &Shadow::color).Field("distance", &Shadow::distance); }

void Shadow::SetColor(Color value) {
    if (std::exchange(color, value) != value) MarkMeshDirty();
}

void Shadow::SetDistance(Vector2 value) {
    if (std::exchange(distance, value) != value) MarkMeshDirty();
}

void Shadow::Modify(CanvasMesh& mesh) { AddCopiesBehind(mesh, {distance}); }

void Shadow::AddCopiesBehind(CanvasMesh& mesh, std::initializer_list<Vector2> offsets) const {
    // Kept between calls to reuse its memory; its contents matter only within one call.
    static CanvasMesh front;
    front = mesh;
    mesh.Clear();
    for (const Vector2 offset : offsets) {
        mesh.Add(front);
        // Only the copy just added is shifted and coloured. Alpha is multiplied, so a vertex at
        // 0.5 under a shadow at 0.5 gives 0.25.
        for (CanvasVertex& vertex : std::span(mesh.vertices).last(front.vertices.size())) {
            vertex.position += offset;
            vertex.color = color.WithAlpha(color.a * vertex.color.a);
        }
    }
    // The original goes in last so that it is drawn over its copies.
    mesh.Add(front);
}

void Outline::Modify(CanvasMesh& mesh) {
    const Vector2 reach = Distance(), mirrored{reach.x, -reach.y};
    AddCopiesBehind(mesh, {reach, mirrored, -reach, -mirrored});
}

void Fade::Describe(Type<Fade>& type) {
    type.Field("from", &Fade::from).Field("to", &Fade::to).Field("horizontal", &Fade::horizontal);
}

void Fade::Modify(CanvasMesh& mesh) {
    // The blend spans the object's rectangle, whatever the extent of the mesh.
    const Rect rect = GetRect()->LocalRect();
    for (CanvasVertex& vertex : mesh.vertices) {
        const float along = horizontal ? Math::InverseLerp(rect.x, rect.Max().x, vertex.position.x)
                                       : Math::InverseLerp(rect.Max().y, rect.y, vertex.position.y);
        vertex.color = vertex.color * Color::Lerp(from, to, along);
    }
}
