/*
 * Turns meshes and upright pictures into entries of a draw list and works out their bounds in the
 * world. A mesh renderer offers itself to the static batcher when activated and draws from the
 * merged mesh for as long as neither its mesh nor its transform has changed since the merge.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Mesh.h"
#include "engine/render/StaticBatcher.h"
#include "engine/scene/Reflection.h"

REGISTER_COMPONENT(MeshRenderer, Renderer);
REGISTER_COMPONENT(BillboardRenderer, Renderer);

void MeshRenderer::Describe(Type<MeshRenderer>& type) { type.Field("mesh", &MeshRenderer::mesh); }

void MeshRenderer::OnActivate() {
    Renderer::OnActivate();
    StaticBatcher::Offer(this);
}

void MeshRenderer::SetMesh(MeshPtr value) {
    if (value == mesh) return;
    mesh = std::move(value);
    batched = {};
    // Versions count for each mesh alone and start at 1, so the new mesh may have the old one's
    // number; 0 forces the bounds to be worked out anew.
    boundsMeshVersion = 0;
    ForgetBounds();
}

Bounds MeshRenderer::WorldBounds() const {
    if (!mesh) return {};
    const SceneObject& object = *Owner();
    if (boundsMeshVersion != mesh->Version() || boundsTransformVersion != object.TransformVersion()) {
        boundsMeshVersion = mesh->Version();
        boundsTransformVersion = object.TransformVersion();
        worldBounds = mesh->LocalBounds().IsEmpty() ? Bounds() : mesh->LocalBounds().Transformed(object.LocalToWorld());
    }
    return worldBounds;
}

const Mesh* MeshRenderer::FixedBoundsMesh() const { return mesh && Owner()->IsStatic() ? mesh.get() : nullptr; }

bool MeshRenderer::IsBatched() const {
    return batched.merged && batched.meshVersion == mesh->Version() &&
           batched.transformVersion == Owner()->TransformVersion();
}

void MeshRenderer::Submit(const Camera&, DrawList& list) {
    if (!mesh || mesh->SubMeshCount() == 0) return;
    const bool isBatched = IsBatched();
    for (size_t slot = 0; slot < materials.size(); ++slot) {
        // With 2 sub-meshes and 4 materials the slots draw the sub-meshes 0, 1, 1 and 1.
        const int subMesh = std::min<int>(slot, mesh->SubMeshCount() - 1);
        if (isBatched) {
            // The merged triangles are in world space already, so no model matrix is given.
            list.Add({.mesh = batched.merged.get(),
                      .material = materials[slot].get(),
                      .firstIndex = batched.firstIndices[subMesh],
                      .indexCount = mesh->IndexCount(subMesh)});
        } else {
            list.Add({mesh.get(), materials[slot].get(), Owner()->LocalToWorld(), subMesh});
        }
    }
}

void BillboardRenderer::Describe(Type<BillboardRenderer>& type) { type.Field("size", &BillboardRenderer::size); }

Vector2 BillboardRenderer::WorldSize() const { return Vector2::Scale(size, Owner()->WorldScale().XY()); }

Vector3 BillboardRenderer::Center() const { return Owner()->Position() + Vector3::Up * (WorldSize().y / 2); }

Bounds BillboardRenderer::WorldBounds() const {
    const float width = std::abs(WorldSize().x);
    // The width serves for depth too, so that the box holds the picture whichever way it turns
    // about the vertical. A mirrored scale makes sizes negative, hence the absolute values.
    return Bounds::Around(Center(), {width, std::abs(WorldSize().y), width});
}

void BillboardRenderer::Submit(const Camera& camera, DrawList& list) {
    // The quad's front is toward -z, so looking from the camera to the centre turns that front to
    // the camera. Without the height difference the picture stays upright.
    const Quaternion facing = Quaternion::LookRotation((Center() - camera.Owner()->Position()).WithY(0));
    list.Add({Mesh::Quad().get(), SharedMaterial().get(), Matrix4::Compose(Center(), facing, Vector3(WorldSize(), 1))});
}
