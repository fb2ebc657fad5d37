/*
 * Moves its object each frame to a point 100 m from the camera, in the direction that Init was
 * given.
 */
#include "track/CameraTracer.h"

#include "engine/scene/Reflection.h"

REGISTER_COMPONENT(CameraTracer, Component);

namespace {

constexpr float DistanceMetres = 100;

}  // namespace

void CameraTracer::Describe(Type<CameraTracer>& type) {
    type.Field("dir", &CameraTracer::dir).Field("dirInv", &CameraTracer::dirInv);
}

void CameraTracer::Init(Ref<SceneObject> trCam, Vector3 dirTo) {
    trCamera = trCam;
    dir = dirTo.Normalized() * DistanceMetres;
    dirInv = dir.WithY(-dir.y);
}

void CameraTracer::Tick() {
    if (!trCamera) return;
    // The sum holds only while both local positions are measured in the same space.
    Owner()->SetLocalPosition(trCamera->LocalPosition() + (Vector3::Dot(trCamera->Forward(), dir) > 0 ? dir : dirInv));
}
