#pragma once

#include "engine/scene/Component.h"

/// Keeps its object, a lens flare, in one direction from the camera, so that it seems infinitely far away.
class CameraTracer : public Component {
public:
    static void Describe(Type<CameraTracer>& type);

    void Init(Ref<SceneObject> trCam, Vector3 dirTo);

private:
    void Tick() override;

    Vector3 dir;
    Vector3 dirInv;  ///< Used while the camera looks away: below the horizon.
    Ref<SceneObject> trCamera;
};
