#include "startup/SceneChanger.h"

#include "engine/scene/Scenes.h"

void SceneChanger::RestartApp() { Unbuilt("SceneChanger::RestartApp"); }

void SceneChanger::StartStandard(const std::string&) { Unbuilt("SceneChanger::StartStandard"); }

void SceneChanger::EnterTheRace(const std::string& sceneName, TexturePtr) {
    Unbuilt("SceneChanger::EnterTheRace");
    Scenes::Load(sceneName);
}

void SceneChanger::SetProgress(float) { Unbuilt("SceneChanger::SetProgress"); }
