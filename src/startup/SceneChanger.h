#pragma once

#include "engine/scene/Component.h"

/// Runs a change of scene.
class SceneChanger : public Component {
public:
    static inline Ref<SceneChanger> single;
    static void StartStandard(const std::string& sceneName);
    static void RestartApp();
};
