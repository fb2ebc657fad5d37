#pragma once

#include <cstdint>

/// One participant of a race.
class Racer {
public:
    int64_t GetCarUID() const;
};
