/*
 * Holds the one set of surroundings in use and lets scene components fill it. The first
 * environment created copies its fields in and puts the defaults back when disposed of; light
 * probe groups set and withdraw only the probes. Because the fields are copied once, later changes
 * must go through the current surroundings, not the component.
 */
#include "engine/render/Environment.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/World.h"

namespace {

Surroundings current;
Ref<Environment> carrier;

const OnWorldReset forget([] { current = {}; });

}  // namespace

REGISTER_COMPONENT(Environment, Component);
REGISTER_COMPONENT(LightProbeGroup, Component);

Vector3 LightProbes::TintAt(Vector3 point) const {
    Vector3 sum;
    float totalWeight = 0;
    for (size_t i = 0; i < positions.size(); ++i) {
        const float squared = (positions[i] - point).SqrLength();
        // Falls with the fourth power of distance: 1 at the probe, 1/2 at distance 1, 1/17 at
        // distance 2. The added 1 avoids a division by zero at the probe itself.
        const float weight = 1 / (1 + squared * squared);
        sum += Vector3(tints[i].r, tints[i].g, tints[i].b) * weight;
        totalWeight += weight;
    }
    return totalWeight > 0 ? sum / totalWeight : Vector3::One;
}

void Environment::Describe(Type<Environment>& type) {
    type.Field("ambient", &Environment::ambient)
        .Field("sky", &Environment::sky)
        .Field("fog", &Environment::fog)
        .Field("fogColor", &Environment::fogColor)
        .Field("fogStart", &Environment::fogStart)
        .Field("fogEnd", &Environment::fogEnd)
        .Field("shadowDistance", &Environment::shadowDistance)
        .Order(Camera::orderKey);
}

Surroundings& Environment::Current() { return current; }

void Environment::OnCreate() {
    if (carrier) return;
    carrier = this;
    // Passes the current probes through, since a probe group may have been activated before this.
    current = {ambient, sky, fog, fogColor, fogStart, fogEnd, shadowDistance, current.probes};
}

void Environment::OnDispose() {
    if (carrier.Get() != this) return;
    carrier = {};
    current = {};
}

void LightProbeGroup::Describe(Type<LightProbeGroup>& type) {
    type.Field("positions", &LightProbeGroup::positions).Field("tints", &LightProbeGroup::tints);
}

void LightProbeGroup::OnActivate() {
    if (tints.empty()) return;
    if (tints.size() != positions.size()) throw std::invalid_argument("the light probes need one tint a position");
    LightProbes placed{positions, tints};
    // Moved to world space once, in a copy, so the probes do not follow the object if it moves
    // while active.
    for (Vector3& position : placed.positions) position = Owner()->TransformPoint(position);
    current.probes = probes = std::make_shared<LightProbes>(std::move(placed));
}

void LightProbeGroup::OnDeactivate() {
    // A group activated later may have put its own probes in place; those must stay.
    if (current.probes == probes) current.probes = nullptr;
}
