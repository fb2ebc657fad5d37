#pragma once

#include "engine/scene/Component.h"
#include "track/CarPresence.h"

class Renderer;

/// The pickup on top of a bonus car: its ring spins, its core swings, and a part of it blinks, all on real time.
class LadenItem : public CarriedItem {
public:
    static constexpr float TIME_ANI = 2;

    static void Describe(Type<LadenItem>& type);

private:
    void OnBegin() override;
    void LateTick() override;

    Ref<SceneObject> trCore, trRing, trCam;
    Ref<Renderer> renderer;
};
