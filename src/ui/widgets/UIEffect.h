#pragma once

#include "engine/scene/Component.h"

/// Owns a burst of particles on a widget, until they have died out or the widget is hidden.
class UIEffect : public Component {
public:
    static void Create(Ref<SceneObject> target, Ref<SceneObject> effect, const std::string& sound, float volume);

private:
    void OnBegin() override { Start(OutliveParticles()); }
    void OnDeactivate() override { End(); }
    Routine OutliveParticles();
    void End();

    Ref<SceneObject> effObj;
};
