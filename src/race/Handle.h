#pragma once

#include "engine/scene/Component.h"

/// The pedal and steering knob: what the player's finger asks for.
class Handle : public Component {
public:
    bool accelated() const { return accel || autoAccel; }

    bool accel = false;
    bool autoAccel = false;
    bool firstAccel = false;
    bool booster = false;
    bool successStartBoost = false;
    float rateHandle = 0;  ///< From -1 at the screen's left edge to 1 at its right.
};
