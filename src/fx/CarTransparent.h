#pragma once

#include "engine/scene/Component.h"

/// Makes a car see-through while it is enabled.
class CarTransparent : public Component {
public:
    void SetAlpha(float alpha);
};
