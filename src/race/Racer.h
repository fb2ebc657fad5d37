#pragma once

#include <cstdint>

#include "engine/core/Ref.h"

class CarDriving;

/// One participant of a race.
class Racer {
public:
    int64_t GetCarUID() const;

    Ref<CarDriving> car;
};
