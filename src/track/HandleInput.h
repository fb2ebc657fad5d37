#pragma once

#include "engine/scene/Component.h"

/// What the player's finger asks of the traced car: the pedal, the steering and the booster. The race's pedal and
/// steering knob is one.
class HandleInput : public Component {
public:
    bool accelated() const { return accel || autoAccel; }

    bool accel = false;
    bool autoAccel = false;
    bool firstAccel = false;
    bool booster = false;
    bool successStartBoost = false;
    float rateHandle = 0;  ///< From -1 at the screen's left edge to 1 at its right.
};
