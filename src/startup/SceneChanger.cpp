#include "startup/SceneChanger.h"

void SceneChanger::RestartApp() { Unbuilt("SceneChanger::RestartApp"); }
