#pragma once

#include "engine/scene/Component.h"

/// Remembers the last touch.
class ScreenTouchChecker : public Component {
public:
    static void Init(bool isRace);
    static Vector2 LastPos();
};
