#pragma once

#include "engine/scene/Component.h"

/// A red dot, and the lobby's balloons.
class UIAlarm : public Component {
public:
    static void ShowPVPMatchingInfo(int16_t waitNormal, int16_t waitTag);
};
