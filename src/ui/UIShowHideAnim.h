#pragma once

#include "engine/scene/Component.h"

/// Animates a panel in and out.
class UIShowHideAnim : public Component {
public:
    bool Hide(bool destroy);
};
