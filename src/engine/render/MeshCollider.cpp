/*
 * Finds where rays meet the triangles of meshes. Active colliders stand in one shared list, which
 * the scene-wide query walks, while each collider casts the ray in its mesh's own space and
 * carries the hit back to the world.
 */
#include "engine/render/MeshCollider.h"

#include "engine/render/Frustum.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Reflection.h"

namespace {

std::vector<MeshCollider*> enabledColliders;

}  // namespace

REGISTER_COMPONENT(MeshCollider, Component);

void MeshCollider::Describe(Type<MeshCollider>& type) { type.Field("mesh", &MeshCollider::mesh); }

void MeshCollider::OnCreate() {
    if (const auto renderer = GetComponent<MeshRenderer>(); renderer && !mesh) mesh = renderer->SharedMesh();
}

void MeshCollider::OnActivate() { enabledColliders.push_back(this); }

void MeshCollider::OnDeactivate() { std::erase(enabledColliders, this); }

std::optional<RayHit> MeshCollider::RaycastScene(const Ray& ray, float maxDistance) {
    std::optional<RayHit> nearest;
    // Each hit shortens the reach for the colliders after it, so a later one replaces it only when
    // no farther away.
    for (MeshCollider* collider : enabledColliders)
        if (const auto hit = collider->Raycast(ray, nearest ? nearest->distance : maxDistance)) nearest = hit;
    return nearest;
}

std::optional<RayHit> MeshCollider::Raycast(const Ray& ray, float maxDistance) {
    if (!mesh) return {};
    const Matrix4 toLocal = Owner()->WorldToLocal();
    // The direction is not normalised here, so the distance, counted in its lengths, holds in both
    // spaces: at scale 2 a direction of length 1 becomes 0.5 long, and a hit 3 lengths along it is
    // 3 along the world ray too.
    const auto hit = mesh->Raycast(toLocal.TransformPoint(ray.origin), toLocal.TransformVector(ray.direction));
    if (!hit || hit->distance > maxDistance) return {};
    const Vector3 normal = NormalMatrix(Owner()->LocalToWorld()).TransformVector(hit->normal);
    return RayHit{this, ray.At(hit->distance), normal / normal.Length(), hit->distance, hit->triangle};
}
