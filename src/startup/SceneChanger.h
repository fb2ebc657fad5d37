#pragma once

#include "engine/render/Forward.h"
#include "engine/scene/Component.h"
#include "startup/SceneChangerSuggest.h"

/// Runs a change of scene.
class SceneChanger : public Component {
public:
    static inline Ref<SceneChanger> single;
    static inline bool allowFadeOut = true;
    static inline bool fadeoutStarted = false;
    static void StartStandard(const std::string& sceneName);
    static void EnterTheRace(const std::string& sceneName, TexturePtr texture);
    static void SetProgress(float progress);
    static void RestartApp();

    Ref<SceneChangerSuggest> raceSuggest;
};
