/*
 * Lights enter a shared list when activated and leave it when deactivated, and the search for the
 * brightest scans that list afresh on each call.
 */
#include "engine/render/Light.h"

#include "engine/render/LayerMaskCodec.h"
#include "engine/scene/Reflection.h"

namespace {

// Plain pointers that own nothing, in order of activation.
std::vector<const Light*> enabledLights;

}  // namespace

REGISTER_COMPONENT(Light, Component);

void Light::Describe(Type<Light>& type) {
    type.Field("kind", &Light::kind)
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("cullingMask", &Light::cullingMask)
        .Field("range", &Light::range)
        .Field("spotAngle", &Light::spotAngle)
        .Field("shadows", &Light::shadows)
        .Field("shadowStrength", &Light::shadowStrength)
        .Field("shadowBias", &Light::shadowBias)
        .Field("shadowResolution", &Light::shadowResolution);
}

const Light* Light::Brightest(LightType kind, LayerMask layers) {
    const Light* brightest = nullptr;
    for (const Light* light : enabledLights) {
        // One shared layer is enough: masks 0b0110 and 0b0100 meet in layer 2.
        if (light->kind != kind || (light->cullingMask & layers) == 0) continue;
        // Strictly greater, so of equal intensities the light activated first wins.
        if (!brightest || light->intensity > brightest->intensity) brightest = light;
    }
    return brightest;
}

void Light::OnActivate() { enabledLights.push_back(this); }

// Erasing keeps the others' order, and so the winner among equals.
void Light::OnDeactivate() { std::erase(enabledLights, this); }
