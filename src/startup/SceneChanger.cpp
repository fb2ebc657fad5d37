#include "startup/SceneChanger.h"

void SceneChanger::RestartApp() { Unbuilt("SceneChanger::RestartApp"); }

void SceneChanger::StartStandard(const std::string&) { Unbuilt("SceneChanger::StartStandard"); }
