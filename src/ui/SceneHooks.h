#pragma once

#include <cstdint>
#include <string>

#include "engine/render/Forward.h"
#include "engine/scene/Routine.h"

/// The change of scene and the launcher, for the folders below the one that runs them, which fills these in. Until
/// then no change runs and each does nothing.
struct SceneHooks {
    /// Whether a change runs now.
    bool (*changing)() = nullptr;
    bool (*fadeoutStarted)() = nullptr;
    void (*startStandard)(const std::string& scene) = nullptr;
    void (*enterTheRace)(const std::string& scene, TexturePtr cover) = nullptr;
    void (*setProgress)(float progress) = nullptr;
    /// The race's side goal told on the loading screen; only while a change runs.
    Routine (*suggest)(int16_t suggestID) = nullptr;
    bool (*suggestClosed)() = nullptr;
    void (*restartApp)() = nullptr;
    /// The launcher goes no further: the game is leaving.
    void (*stopLauncher)() = nullptr;
};

inline SceneHooks sceneHooks;

namespace SceneChange {

bool Changing();
bool FadeoutStarted();
void StartStandard(const std::string& scene);
void EnterTheRace(const std::string& scene, TexturePtr cover);
void SetProgress(float progress);
Routine Suggest(int16_t suggestID);
bool SuggestClosed();
void RestartApp();
void StopLauncher();

}  // namespace SceneChange
