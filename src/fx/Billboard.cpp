/*
 * Before each camera's draw, it turns the owner along that camera's forward direction, not towards
 * its position, so neighbouring quads stay parallel.
 */
#include "fx/Billboard.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/scene/Reflection.h"

REGISTER_COMPONENT(Billboard, Plane);

void Billboard::Describe(Type<Billboard>& type) { type.Field("material", &Billboard::material); }

void Billboard::OnWillDraw(const Camera& camera) {
    Owner()->SetRotation(Quaternion::LookRotation(camera.Owner()->Forward()));
}
