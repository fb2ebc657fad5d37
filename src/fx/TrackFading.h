#pragma once

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"

/// Fades the piece of scenery beside it out with depth, so that it does not pop at the far plane.
class TrackFading : public Component, public DrawListener {
private:
    struct Surface {
        MaterialPtr material;
        Color color;
        ShaderPtr originShader, fadingShader;
    };

    void OnVisible() override;
    void OnInvisible() override { isFading = false; }
    /// On first sight: a scene that is only being built or saved keeps its shared materials.
    void PrepareSurfaces();
    Routine FadeWhileVisible();
    void UseShaders(bool fading);

    std::vector<Surface> surfaces;
    RoutineHandle routine;
    bool isFading = false;
};
