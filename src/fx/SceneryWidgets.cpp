/*
 * Small components for scenery: a billboard, a flickering flare, a fixed local rotation and a
 * hanging cable. The first two work while the game runs, per drawing camera and per frame.
 * ElectricLine bakes its cable once into a mesh in the object's own space, so it moves with the
 * object afterwards.
 */
#include "fx/SceneryWidgets.h"

#include "engine/effects/LensFlare.h"
#include "engine/effects/LineRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Reflection.h"

REGISTER_COMPONENT(BillBoard, Component);
REGISTER_COMPONENT(FlareTwinkle, Component);
REGISTER_COMPONENT(FixRotation, Component);
REGISTER_COMPONENT(ElectricLine, Component);

namespace {

/// The cable hangs along an arc from 60 to 120 degrees, of this radius.
float SagAt(float share) {
    constexpr float ArcRadius = 6, SineAtEnds = 0.8660254f;
    // Zero at both ends, and about -0.8 at the middle: (0.866 - 1) * 6.
    return (SineAtEnds - std::sin(Math::Lerp(60, 120, share) * Math::DegToRad)) * ArcRadius;
}

}  // namespace

void BillBoard::OnWillDraw(const Camera& camera) {
    // The target is the camera's position mirrored through the object: an object at 3 seen from 1
    // looks at 5.
    Owner()->LookAt(Owner()->Position() * 2 - camera.Owner()->Position());
}

void FlareTwinkle::OnBegin() {
    flare = GetComponent<LensFlare>();
    cam = Camera::Main();
}

void FlareTwinkle::Tick() {
    if (!cam) return;
    const float offCentre = std::abs(cam->WorldToViewport(Owner()->Position()).x - 0.5f) * 2;
    // A lit flare stays on for 0.1 s at the centre and 0.01 s at the side; a dark one waits 0.01 s
    // wherever it is. Off screen the limit falls further, until the flare switches on each tick.
    const float limit =
        flare->Enabled() ? Math::LerpUnclamped(FLARE_MAX_TIME, FLARE_MIN_TIME, offCentre) : FLARE_MIN_TIME;
    timeFlareTwinkle += Time::Delta();
    if (timeFlareTwinkle <= limit) return;
    flare->SetEnabled(!flare->Enabled());
    timeFlareTwinkle = 0;
}

void FixRotation::Describe(Type<FixRotation>& type) { type.Field("fixEulerAngle", &FixRotation::_fixEulerAngle); }

void FixRotation::SetFixEulerAngle(Vector3 angles) {
    _fixEulerAngle = angles;
    Owner()->SetLocalEulerAngles(angles);
}

void ElectricLine::Build(Vector3 pos, MaterialPtr mat) {
    constexpr uint32_t PointCount = MAX_VERTEX + 1;
    MeshData cable;
    // The upper edge takes points 0 to 10 and the lower edge 11 to 21. Sag and lift are added in
    // world space, so the cable hangs straight down however the object is turned.
    for (const float lift : {WIDTH / 2, -WIDTH / 2}) {
        for (uint32_t i = 0; i < PointCount; ++i) {
            const float share = static_cast<float>(i) / MAX_VERTEX;
            const Vector3 point = Vector3::Lerp(Owner()->Position(), pos, share) + Vector3::Up * (SagAt(share) + lift);
            cable.positions.push_back(Owner()->InverseTransformPoint(point));
        }
    }
    auto& triangles = cable.subMeshes.emplace_back();
    // MAX_VERTEX counts the segments. The first gives triangles 0, 1, 11 and 11, 1, 12.
    for (uint32_t i = 0; i < MAX_VERTEX; ++i)
        triangles.insert(triangles.end(), {i, i + 1, PointCount + i, PointCount + i, i + 1, PointCount + i + 1});
    cable.RecalculateNormals();

    const auto renderer = Owner()->GetOrAddComponent<MeshRenderer>();
    renderer->SetMesh(std::make_shared<Mesh>(std::move(cable), "eletricline"));
    renderer->SetSharedMaterial(std::move(mat));
    renderer->castShadows = renderer->receiveShadows = false;
    DestroyImmediate(GetComponent<LineRenderer>());
}

// False when there is no mesh yet, so Build has to come first.
bool ElectricLine::MakeNormal() {
    const auto renderer = GetComponent<MeshRenderer>();
    if (!renderer || !renderer->SharedMesh()) return false;
    renderer->SharedMesh()->Edit().RecalculateNormals();
    return true;
}
