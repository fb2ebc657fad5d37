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

    /// When the scene plays: a scene that is only being built or saved keeps its shared materials, and a race frame
    /// makes none.
    void OnBegin() override { PrepareSurfaces(); }
    void OnVisible() override;
    void OnInvisible() override { isFading = false; }
    /// Steps the fading frame by frame while the piece is in sight, and gives the shaders back once it is not. A
    /// routine would be made anew at each sight.
    void Tick() override;
    void PrepareSurfaces();
    void FadeStep();
    void UseShaders(bool fading);

    std::vector<Surface> surfaces;
    bool isFading = false;
    bool isStepping = false;
    bool isFar = false;
};
