#pragma once

#include "engine/scene/Component.h"

/// A speech balloon.
class UIEltTalkBalloon : public Component {
public:
    static bool CheckTouchAnotherArea(Ref<SceneObject> area);
};
