#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

/// The slots in which a team of cars is entered for a race.
class CarEntry : public Component {
public:
    void SetSlotCoverColor(Color col);
};
