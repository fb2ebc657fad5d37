/*
 * Turns and fades lamp glows for each camera, draws screen-space streaks behind back lights, and
 * builds light cone meshes. CarLight does its work just before a draw, from the colour it saved
 * when it began. LightTail takes a sample each late tick, moving the lamp's place in the main
 * camera's view into the flare camera's space, and then drops samples that are too old.
 * VolumetricSpot rebuilds its cone only when its settings change or no mesh is there.
 */
#include "fx/CarLights.h"

#include "engine/effects/LineRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Reflection.h"
#include "track/CarCamera.h"

REGISTER_COMPONENT(CarLight, Plane);
REGISTER_COMPONENT(LightTail, Component);
REGISTER_COMPONENT(VolumetricSpot, Component);

namespace {

const PropertyId tintId = "_TintColor";
/// Particle shaders double their tint.
constexpr float fullGlowAlpha = 0.5f;

/// Shares of the main camera's depth and of its picture.
constexpr float nearestTailDepth = 0.01f, tailMargin = 0.4f;
/// The flare camera sees from this far behind itself to this far ahead.
constexpr float flareHalfDepth = 2;
// Applied to the line's start, where the oldest sample lies.
constexpr float tailEndWidthShare = 0.75f;
constexpr float leastTailMetres = 0.001f;

Ref<Camera> FlareCamera() {
    for (const Ref<Camera> camera : Camera::All())
        if (camera->Owner()->Tag() == "FlareCamera") return camera;
    return {};
}

// Both axes run from 0 to 1 across the screen; with the margin 1.3 still passes and 1.5 does not.
// A lamp just off the edge thus keeps its streak running out of the picture.
bool IsNearScreen(float share) { return -tailMargin < share && share < 1 + tailMargin; }

}  // namespace

void CarLight::Describe(Type<CarLight>& type) {
    type.Field("useParentUp", &CarLight::useParentUp).Field("useParentBack", &CarLight::useParentBack);
}

void CarLight::OnBegin() {
    material = GetComponent<MeshRenderer>()->OwnMaterial();
    col = material->GetColor(tintId);
}

void CarLight::OnWillDraw(const Camera& camera) {
    if (!material) return;
    SceneObject& quad = *Owner();
    const Vector3 toCamera = (camera.Owner()->Position() - quad.Position()).Normalized();
    // The cosine of the angle between the lamp's axis and the camera: 1 seen head on, 0 from the
    // side. At 60 degrees it is 0.5, which makes the alpha 0.25.
    const float facing = Vector3::Dot(quad.Parent()->Forward(), toCamera);
    const bool seenFromLitSide = useParentBack ? facing < 0 : facing > 0;
    material->SetColor(tintId, col.WithAlpha(std::abs(facing) * fullGlowAlpha));
    // From the other side the quad shows its back, which is not drawn.
    quad.LookAt(quad.Position() + (seenFromLitSide ? -toCamera : toCamera),
                useParentUp ? quad.Parent()->Up() : Vector3::Up);
}

void LightTail::Describe(Type<LightTail>& type) {
    type.Field("size", &LightTail::size).Field("line", &LightTail::line);
}

void LightTail::OnBegin() {
    mainCamera = Camera::Main();
    flareCamera = FlareCamera();
    // LateTick makes the same test, so Sample can use both cameras unchecked.
    if (!mainCamera) return;
    nearClip = mainCamera->nearClip;
    near2farClip = mainCamera->farClip - nearClip;
    trkCamera = mainCamera->GetComponent<CarCamera>();
    // A tail keeps MAX_TIME of samples: room for twice the race's 60 frames a second, so that it never grows.
    constexpr size_t samplesKept = 16;
    times.reserve(samplesKept);
    if (line) line->Reserve(samplesKept);
}

// Adds to the points and the times together, or to neither, as LateTick trims both by one index.
void LightTail::Sample() {
    const Vector3 seen = mainCamera->WorldToViewport(Owner()->Position());
    // The share of the way from near to far plane: with planes at 1 and 101, a lamp at 26 gives
    // 0.25, which lands at (0.5 - 1) * 2 = -1 in the flare camera's depth. Lamps behind the camera
    // come out negative and are refused.
    const float depth = (seen.z - nearClip) / near2farClip;
    if (depth <= nearestTailDepth || !IsNearScreen(seen.x) || !IsNearScreen(seen.y)) return;
    line->points.push_back(flareCamera->ViewportToWorld({seen.x, seen.y, (2 * depth - 1) * flareHalfDepth}));
    times.push_back(Time::Level());
}

void LightTail::LateTick() {
    if (!mainCamera || !flareCamera) return;
    // With time stopped, a sample would only repeat the last moment.
    if (Time::Delta() > 0) Sample();

    // Times rise, so a binary search finds the first to keep. They are in level time, hence the
    // scale: at half speed 0.1 real seconds are 0.05 level seconds.
    const auto firstKept = std::ranges::lower_bound(times, Time::Level() - MAX_TIME * Time::Scale());
    // The points go first, because erasing from times invalidates firstKept, which gives their
    // number.
    line->points.erase(line->points.begin(), line->points.begin() + (firstKept - times.begin()));
    times.erase(times.begin(), firstKept);
    line->SetEnabled(times.size() >= 2 && !(trkCamera && trkCamera->IsBlending()));

    const float metres = Vector3::Distance(Owner()->Position(), mainCamera->Owner()->Position());
    // Keeps the division below away from zero; the last widths then stay.
    if (metres <= leastTailMetres) return;
    // The size as it looks at this distance: 0.1 at 10 metres with a 90 degree view gives 0.1 /
    // (10 * 1) = 0.01.
    line->endWidth = size / (metres * std::tan(mainCamera->fieldOfView / 2 * Math::DegToRad));
    line->startWidth = line->endWidth * tailEndWidthShare;
}

// Empties both lists, so that a lamp switched on elsewhere draws no streak from its old place.
void LightTail::OnDeactivate() {
    times.clear();
    if (!line) return;
    line->SetEnabled(false);
    line->points.clear();
}

void VolumetricSpot::Describe(Type<VolumetricSpot>& type) {
    type.Field("minRadius", &VolumetricSpot::minRadius).Field("maxRadius", &VolumetricSpot::maxRadius);
    type.Field("distance", &VolumetricSpot::distance).Field("generateKey", &VolumetricSpot::generateKey);
    type.Field("circleQuality", &VolumetricSpot::circleQuality);
    type.Field("distanceQuality", &VolumetricSpot::distanceQuality);
}

void VolumetricSpot::OnEditorSelected() {
    const Ref<MeshRenderer> renderer = Owner()->GetOrAddComponent<MeshRenderer>();
    // Holds every setting that BuildCone reads; one added there must be added here too, or
    // changing it would leave the old mesh.
    const std::string key =
        fmt::format("{},{},{},{},{}", minRadius, maxRadius, distance, circleQuality, distanceQuality);
    if (renderer->SharedMesh() && key == generateKey) return;
    generateKey = key;
    renderer->SetMesh(BuildCone());
}

MeshPtr VolumetricSpot::BuildCone() const {
    // Two rings at least, or rings - 1 below would divide by zero, and three points to enclose a
    // space. The limits apply before the change to unsigned, so negative settings are caught too.
    const uint32_t rings = std::max(2, distanceQuality), around = std::max(3, circleQuality);
    MeshData cone;
    std::vector<uint32_t>& triangles = cone.subMeshes.emplace_back();
    for (uint32_t ring = 0; ring < rings; ++ring) {
        const float along = static_cast<float>(ring) / (rings - 1);
        const Vector3 top(0, Math::Lerp(minRadius, maxRadius, along), along * distance);
        for (uint32_t point = 0; point < around; ++point) {
            cone.positions.push_back(Quaternion::AngleAxis(360.f / around * point, Vector3::Forward) * top);
            cone.colors.push_back(Color::White.WithAlpha(1 - along));
            // The last ring has none beyond it to be joined to.
            if (ring + 1 == rings) continue;
            // Adding around before the remainder wraps point 0 to the last one without passing
            // below zero: with four points, (0 + 3) % 4 = 3. Each pair spans two triangles to the
            // next ring, so four rings of four points make 24.
            const uint32_t here = ring * around + point, before = ring * around + (point + around - 1) % around;
            triangles.insert(triangles.end(), {before + around, before, here + around, here + around, before, here});
        }
    }
    cone.RecalculateNormals();
    return std::make_shared<Mesh>(std::move(cone), "spot");
}
