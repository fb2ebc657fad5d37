#pragma once

#include <cstdint>
#include <string>

#include "account/AccountEnums.h"

/// A world-map mode's level and name, which the account reads as the lobby's world map does.
struct WorldMapContents {
    static int16_t GetReqLevel(EWorldMapContent content);
    static std::string GetContentName(EWorldMapContent content);
};
