#pragma once

#include <limits>
#include <optional>

#include "engine/math/Shapes.h"
#include "engine/render/Forward.h"
#include "engine/scene/Component.h"

class MeshCollider;

struct RayHit {
    Ref<MeshCollider> collider;
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    int triangle = 0;  ///< counted through all sub-meshes
};

/// Lets rays find the front faces of a mesh. Given no mesh, it takes that of its object's mesh renderer when created.
class MeshCollider : public Component {
public:
    static constexpr float unlimited = std::numeric_limits<float>::infinity();

    static void Describe(Type<MeshCollider>& type);

    /// The nearest hit among all enabled colliders.
    static std::optional<RayHit> RaycastScene(const Ray& ray, float maxDistance = unlimited);
    std::optional<RayHit> Raycast(const Ray& ray, float maxDistance = unlimited);

    MeshPtr mesh;

private:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
};
