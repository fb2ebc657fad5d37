#pragma once

#include "engine/scene/Component.h"

/// One racer's row of the rank board.
class UIRacerRank : public Component {
public:
    void Sleep();
    void WakeUp();
    void Disconnected();
};
