#pragma once

#include "engine/scene/Component.h"

/// The race clock.
class RecordTime : public Component {
public:
    float GetElapsed() const;
};
