#pragma once

#include "engine/canvas/Sprite.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

/// A sprite in the scene: centred on its object's xy plane, a metre to a hundred of its units. Without a material it
/// is drawn unlit and blended.
class SpriteRenderer : public Renderer {
public:
    static void Describe(Type<SpriteRenderer>& type);

    Bounds WorldBounds() const override;
    void Submit(const Camera& camera, DrawList& list) override;

    SpritePtr sprite;
    Color color = Color::White;

private:
    Mesh mesh;
};
