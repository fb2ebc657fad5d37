#pragma once

#include "engine/render/Forward.h"
#include "engine/scene/Component.h"

/// The talk on the loading screen that tells of a race's side goal.
class SceneChangerSuggest : public Component {
public:
    Routine Set(int16_t sSuggestID);
    bool CheckClose() const { return !Owner()->ActiveSelf(); }
};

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
