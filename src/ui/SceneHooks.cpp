/*
 * Forwards scene changes to whatever sceneHooks holds at the moment of the call, with a harmless
 * answer for each entry that is null.
 */
#include "ui/SceneHooks.h"

namespace {

// Ends without waiting on anything, so awaiting Suggest without a hook does not hold the caller
// up.
Routine Nothing() { co_return; }

}  // namespace

bool SceneChange::Changing() { return sceneHooks.changing && sceneHooks.changing(); }

bool SceneChange::FadeoutStarted() { return sceneHooks.fadeoutStarted && sceneHooks.fadeoutStarted(); }

void SceneChange::StartStandard(const std::string& scene) {
    if (sceneHooks.startStandard) sceneHooks.startStandard(scene);
}

void SceneChange::EnterTheRace(const std::string& scene, TexturePtr cover) {
    if (sceneHooks.enterTheRace) sceneHooks.enterTheRace(scene, std::move(cover));
}

void SceneChange::SetProgress(float progress) {
    if (sceneHooks.setProgress) sceneHooks.setProgress(progress);
}

// Handed on as it is, so the race waits on the talk itself.
Routine SceneChange::Suggest(int16_t suggestID) {
    return sceneHooks.suggest ? sceneHooks.suggest(suggestID) : Nothing();
}

// Unlike the other questions this one answers true without a hook, so a wait for the talk to close
// can end.
bool SceneChange::SuggestClosed() { return !sceneHooks.suggestClosed || sceneHooks.suggestClosed(); }

void SceneChange::RestartApp() {
    if (sceneHooks.restartApp) sceneHooks.restartApp();
}

void SceneChange::StopLauncher() {
    if (sceneHooks.stopLauncher) sceneHooks.stopLauncher();
}
