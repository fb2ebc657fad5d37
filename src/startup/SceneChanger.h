#pragma once

#include "engine/scene/Component.h"

/// Runs a change of scene.
class SceneChanger : public Component {
public:
    static void RestartApp();
};
