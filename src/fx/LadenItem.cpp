/*
 * Works out the whole pose each frame from the real clock, so it keeps no animation state, and
 * copies the main camera's rotation.
 */
#include "fx/LadenItem.h"

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Reflection.h"

REGISTER_COMPONENT(LadenItem, CarriedItem);

namespace {

constexpr float swingDegrees = 30;
constexpr float blinkSwitchesPerSecond = 24;

}  // namespace

void LadenItem::Describe(Type<LadenItem>& type) {
    type.Field("ladenType", &LadenItem::ladenType).Field("renderer", &LadenItem::renderer);
    type.Field("trCore", &LadenItem::trCore).Field("trRing", &LadenItem::trRing);
}

void LadenItem::OnBegin() {
    if (const Ref<Camera> camera = Camera::Main()) trCam = camera->Owner();
}

void LadenItem::LateTick() {
    // Wrapped to the range 0 to 2 before the cast, so the float keeps its precision however long
    // the clock has run.
    const auto seconds = static_cast<float>(std::fmod(Time::RealExact(), TIME_ANI));
    const float turns = seconds / TIME_ANI;
    if (trCam) Owner()->SetRotation(trCam->LocalRotation());
    if (trRing) trRing->SetLocalEulerAngles({0, turns * 360, 0});
    if (trCore) trCore->SetLocalEulerAngles({0, swingDegrees * std::sin(2 * Math::Pi * turns), 0});
    // At 0.05 s the product is 1.2, which floors to odd and shows; at 0.1 s it is 2.4, even, and
    // hides.
    if (renderer) renderer->SetEnabled(Math::FloorToInt(seconds * blinkSwitchesPerSecond) % 2 == 1);
}
