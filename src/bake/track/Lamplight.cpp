/*
 * Turns the scene's lamps and the route's tunnels into baked light. The constructor gathers their
 * places, At answers lamplight and darkness for one place, and BakeInto and Tint build on that
 * answer. Since the constructor destroys the lamp objects, one Lamplight must serve all meshes and
 * probes: a second would not find those lamps.
 */
#include "bake/track/Lamplight.h"

#include "bake/track/Landscape.h"
#include "bake/track/Route.h"
#include "engine/render/Environment.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scenes.h"

namespace {

constexpr float lampReachMetres = 27, brightest = 1.15f;
constexpr float tunnelLight = 0.42f, tunnelReachMetres = 13.5f;
/// What a lamp adds to the ambient light of a car below it, in ambient lights.
constexpr Color lampTint{3.4f, 2.4f, 0.9f, 0};
constexpr Color tunnelTintByDay{1.1f, 0.95f, 0.75f};

}  // namespace

Lamplight::Lamplight(const Route& route) {
    for (const Ref<SceneObject> root : Scenes::ActiveRoots()) TakeLamps(root);
    // The first and last stations are left out, so that daylight reaches a little way in.
    constexpr int daylitStations = 3;
    // A lone tunnel over stations 10 to 20 puts 13 to 17 on the axis, and one of six stations or
    // fewer puts none.
    for (int index = 0; index < route.Count(); ++index)
        if (route[index - daylitStations].inTunnel && route[index + daylitStations].inTunnel)
            tunnelAxis.push_back(route[index].middle);
}

void Lamplight::TakeLamps(Ref<SceneObject> object) {
    for (const Ref<SceneObject> child : object->Children()) TakeLamps(child);
    if (object->Name() != "(Light)") return;
    lamps.push_back(object->Position());
    DestroyImmediate(object);
}

Vector2 Lamplight::At(Vector3 place) const {
    for (const Vector3 station : tunnelAxis)
        if ((station - place).SqrLength() < tunnelReachMetres * tunnelReachMetres) return {tunnelLight, 1};
    float light = 0;
    for (const Vector3 lamp : lamps) {
        // At 13.5 m, half the reach, the share is 0.75 and adds 0.56. Two such lamps give 1.125,
        // and a third is cut off at the limit.
        const float share = 1 - (lamp - place).SqrLength() / (lampReachMetres * lampReachMetres);
        if (share > 0) light += share * share;
    }
    return {std::min(light, brightest), 0};
}

void Lamplight::BakeInto(Ref<SceneObject> root, const Landscape* land) const {
    for (const Ref<MeshRenderer> renderer : root->GetComponentsInChildren<MeshRenderer>()) {
        MeshData& mesh = renderer->SharedMesh()->Edit();
        // Cleared first, so that a second bake replaces the values and there stays one for each
        // position.
        mesh.uv[1].clear();
        for (const Vector3 position : mesh.positions) {
            const Vector3 place = renderer->Owner()->TransformPoint(position);
            // The darker of tunnel and land wins; the two do not add up.
            mesh.uv[1].push_back(Vector2::Max(At(place), {0, land ? land->ShadeAt(place.XZ()) : 0}));
        }
    }
}

void Lamplight::Tint(LightProbeGroup& probes, bool night) const {
    probes.tints.clear();
    for (const Vector3 position : probes.positions) {
        const Vector2 light = At(position);
        // At night a light of 0.5 gives 2.7, 2.2 and 1.45. By day lamplight is ignored.
        probes.tints.push_back(night ? Color::White + lampTint * light.x
                                     : Color::Lerp(Color::White, tunnelTintByDay, light.y));
    }
}
