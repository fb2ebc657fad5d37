/*
 * Spawns a particle object under a widget with an optional sound, and adds a component there that
 * destroys the object and itself once the particles are dead.
 */
#include "ui/widgets/UIEffect.h"

#include "engine/effects/ParticleSystem.h"
#include "engine/scene/Reflection.h"
#include "ui/Sounds.h"

REGISTER_COMPONENT(UIEffect, Component);

void UIEffect::Create(Ref<SceneObject> target, Ref<SceneObject> effect, const std::string& sound, float volume) {
    const auto instance = Instantiate(effect, target);
    instance->SetName("Effect");
    if (!sound.empty()) Sounds::Play(sound, volume);
    target->AddComponent<UIEffect>()->effObj = instance;
}

Routine UIEffect::OutliveParticles() {
    const auto particles = effObj ? effObj->GetComponent<ParticleSystem>() : nullptr;
    // Without a particle system nothing is timed, and the object stays until deactivation calls
    // End.
    if (!particles) co_return;
    while (particles && particles->IsAlive()) co_await NextFrame();
    End();
}

void UIEffect::End() {
    Destroy(effObj);
    Destroy(this);
}
