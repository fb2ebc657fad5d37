/*
 * For each camera, `Submit` finds the light in the view, works out how far it has faded, and
 * rebuilds one mesh with a quad for each element. Each quad is then added as a draw of its own,
 * because elements have their own materials; the quads must therefore stay in the order of
 * `elements`.
 */
#include "engine/effects/LensFlare.h"

#include "engine/effects/Quads.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/scene/Reflection.h"

namespace {

/// A light outside the view still glares, so the bounds must always hold the camera.
constexpr float boundsMetres = 100000;
constexpr float clipClearance = 0.01f;

}  // namespace

REGISTER_COMPONENT(LensFlare, Renderer);

void LensFlare::Element::Describe(Type<Element>& type) {
    type.Field("material", &Element::material)
        .Field("along", &Element::along)
        .Field("size", &Element::size)
        .Field("color", &Element::color)
        .Field("rotation", &Element::rotation)
        .Field("aimed", &Element::aimed);
}

void LensFlare::Describe(Type<LensFlare>& type) {
    type.Field("elements", &LensFlare::elements)
        .Field("globalScale", &LensFlare::globalScale)
        .Field("fadeMargin", &LensFlare::fadeMargin);
}

Bounds LensFlare::WorldBounds() const { return Bounds::Around(Owner()->Position(), Vector3::One * boundsMetres); }

void LensFlare::OnActivate() {
    Renderer::OnActivate();
    ReserveQuads(Refill(mesh), elements.size());
}

void LensFlare::Submit(const Camera& camera, DrawList& list) {
    const Vector3 light = camera.WorldToViewport(Owner()->Position());
    const Vector2 offCentre = light.XY() - Vector2::One / 2;
    // 1 at the view's edge. With a margin of 0.6, a light at x = 1.15 is 1.3 half views out and
    // half as bright, and at 1.3 it is gone.
    const float halfViewsOut = 2 * std::max(std::abs(offCentre.x), std::abs(offCentre.y));
    const float brightness = 1 - Math::Clamp01((halfViewsOut - 1) / std::max(fadeMargin, Vector2::Tiny));
    if (light.z <= 0 || brightness <= 0 || globalScale <= 0) return;

    // Kept just inside the clip planes, or a very near or distant light would lose its quads to
    // clipping.
    const float depth =
        Math::Clamp(light.z, camera.nearClip * (1 + clipClearance), camera.farClip * (1 - clipClearance));
    const float halfUnit = camera.ViewHeight(depth) * globalScale / normalScale / 2;
    // Viewport units are stretched by the aspect: at 2:1, a light in the top right corner lies at
    // 26.6 degrees, not 45.
    const float lineAngle = std::atan2(offCentre.y, offCentre.x * camera.Aspect()) * Math::RadToDeg;
    const Axes view{camera.Owner()->Right(), camera.Owner()->Up()};

    MeshData& data = Refill(mesh);
    for (const Element& element : elements) {
        const Axes axes = view.Turned(element.rotation + (element.aimed ? lineAngle : 0));
        // With the light at x = 0.8, an `along` of 2 gives 0.8 - 0.3 * 2 = 0.2, its mirror image.
        AddQuad(data, camera.ViewportToWorld(Vector3(light.XY() - offCentre * element.along, depth)),
                axes.right * (element.size.x * halfUnit), axes.up * (element.size.y * halfUnit),
                element.color.WithAlpha(element.color.a * brightness));
    }
    for (int i = 0; i < std::ssize(elements); ++i)
        list.Add({.mesh = &mesh,
                  .material = elements[i].material.get(),
                  .firstIndex = i * indicesPerQuad,
                  .indexCount = indicesPerQuad});
}
