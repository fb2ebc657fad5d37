#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderTexture.h"

class Lighting;
class Painter;

/// Takes cameras through their part of a frame, one after another. It keeps its lists, so a frame allocates nothing.
class CameraPass {
public:
    /// A look to be built before it shows: see `Graphics::DrawAhead`.
    struct AheadDraw {
        MeshPtr mesh;
        int subMesh = 0;
        MaterialPtr material;
        int layer = 0;
        TexturePtr mainTexture;
        bool withShadows = false;  ///< drawn without them, and next with them
    };
    static std::vector<AheadDraw>& AheadDraws();

    /// `frame` stands for the screen. Hooks may destroy the camera meanwhile.
    void Run(Ref<Camera> camera, RenderTexture& frame);

private:
    void Cull(const Camera& camera);
    void TellVisibleRenderers(Ref<Camera> camera);
    void Draw(const Camera& camera, RenderTexture& target);
    /// Answers whether any of it receives shadows.
    bool Collect(const Camera& camera, const Lighting& lighting);
    /// Null when nothing casts a shadow.
    RenderTexturePtr DrawShadowMap(const Camera& camera, const Lighting& lighting);
    void DrawCollected(const Camera& camera, const Lighting& lighting, std::span<const DrawList::Entry> entries,
                       Painter& painter);
    void ApplyEffects(Ref<Camera> camera, RenderTexture& target);
    void DrawAhead(const Camera& camera, const Lighting& lighting, bool hasShadowMap, RenderTexture& target);

    std::vector<Ref<Renderer>> visible;
    DrawList list{DrawList::Looks::Grouped};
    DrawList casters;
};
