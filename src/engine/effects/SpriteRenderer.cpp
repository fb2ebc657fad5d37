/*
 * Draws a sprite as a single quad, which Submit rebuilds in the object's own space on each call,
 * so the current sprite and colour are used. The object's matrix then places it in the world.
 */
#include "engine/effects/SpriteRenderer.h"

#include "engine/effects/Quads.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/scene/Reflection.h"

namespace {

constexpr float unitsPerMetre = 100;

}  // namespace

REGISTER_COMPONENT(SpriteRenderer, Renderer);

void SpriteRenderer::Describe(Type<SpriteRenderer>& type) {
    type.Field("sprite", &SpriteRenderer::sprite).Field("color", &SpriteRenderer::color);
}

Bounds SpriteRenderer::WorldBounds() const {
    if (!sprite) return {};
    return Bounds::Around({}, Vector3(sprite->Size() / unitsPerMetre)).Transformed(Owner()->LocalToWorld());
}

void SpriteRenderer::Submit(const Camera&, DrawList& list) {
    if (!sprite || color.a <= 0) return;
    if (materials.empty()) SetSharedMaterial(Material::Create("Particles/Alpha Blended"));
    // AddQuad reaches this far to both sides of the middle: a sprite 200 units wide gives 1, and
    // so a quad 2 metres wide.
    const Vector2 half = sprite->Size() / (2 * unitsPerMetre);
    AddQuad(Refill(mesh), {}, Vector3::Right * half.x, Vector3::Up * half.y, color, sprite->Uv());
    list.Add({.mesh = &mesh,
              .material = materials[0].get(),
              .model = Owner()->LocalToWorld(),
              .mainTexture = sprite->GetTexture().get()});
}
