#pragma once

#include "engine/math/Color.h"
#include "engine/render/Forward.h"
#include "engine/scene/Component.h"
#include "track/CarPresence.h"

class CarRendering;

/// Makes a car see-through while it is enabled. Its own meshes then only fill the depth buffer, so that the blended
/// copies drawn over them show one surface and not the car's insides.
class CarTransparent : public CarFade {
public:
    /// Off until the car fades.
    CarTransparent() { SetEnabled(false); }

    void SetAlpha(float alpha) override;
    void Prepare() override;

private:
    void OnActivate() override;
    void OnDeactivate() override;

    void MakeCopies();
    void ShowCopies(bool show);

    Ref<CarRendering> render;
    Ref<SceneObject> objAlpha;
    std::vector<Ref<SceneObject>> objWheelAlpha;
    std::vector<MaterialPtr> adjust;
    std::vector<Color> origin;  ///< Of each of `adjust`.
};
