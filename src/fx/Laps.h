#pragma once

#include "engine/scene/Component.h"

/// The lap counter.
class Laps : public Component {
public:
    void SetLaps(int laps);
};
