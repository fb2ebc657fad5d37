#pragma once

#include <cstdint>

/// The lobby's garage tab.
class ContentCar {
public:
    /// -1 while there is no garage.
    static int64_t GetCurSelectedCarUID();
};
