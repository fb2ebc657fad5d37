#pragma once

#include "engine/scene/Component.h"

/// A character's portrait.
class UIPortrait : public Component {
public:
    Ref<SceneObject> shadow;
};
