#pragma once

#include "engine/scene/Component.h"

/// A gold counter of the race's display.
class GoldMeasure : public Component {
public:
    void Add(int n);
};
