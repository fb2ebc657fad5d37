#pragma once

#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

/// The glare of a light at its object's place: pictures strung on the line from there through the middle of the view.
/// They keep their size on the screen, and lie at the light's depth, so scenery hides those whose shader tests it.
class LensFlare : public Renderer {
public:
    static constexpr float normalScale = 100;

    struct Element {
        static void Describe(Type<Element>& type);

        MaterialPtr material;
        float along = 0;           ///< 0 at the light, 1 in the middle of the view, 2 opposite the light
        Vector2 size{0.1f, 0.1f};  ///< in heights of the view
        Color color = Color::White;
        float rotation = 0;
        bool aimed = false;  ///< turns with the line
    };

    static void Describe(Type<LensFlare>& type);

    Bounds WorldBounds() const override;
    void Submit(const Camera& camera, DrawList& list) override;

    std::vector<Element> elements;
    float globalScale = normalScale;
    /// How far beyond the view's edge the light has faded out, in half views.
    float fadeMargin = 0.6f;

private:
    /// Lays by the mesh's room, so that a light's first glare in the middle of a race makes nothing.
    void OnActivate() override;

    Mesh mesh;
};
