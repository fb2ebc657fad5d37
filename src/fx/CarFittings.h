#pragma once

#include "engine/render/Forward.h"
#include "engine/scene/Component.h"

/// The templates and pictures that the race scene holds for dressing its cars.
class CarFittings : public Component {
public:
    static void Describe(Type<CarFittings>& type);

    static inline Ref<CarFittings> single;

    Ref<SceneObject> headLightCone, headLightGlow;
    Ref<SceneObject> backLightGlow, backLightTail;
    Ref<SceneObject> wheelSpray, siren, shadow;
    TexturePtr coverMagma;
    std::vector<TexturePtr> coverInchant;  ///< The frames of a loop.

private:
    void OnCreate() override { single = this; }
    void OnBegin() override;

    /// What cars first need in the middle of a race, where loading or compiling it would be a hitch.
    std::vector<std::string> lateSounds;
    std::vector<ShaderPtr> lateShaders;
};
