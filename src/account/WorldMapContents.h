#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Enum.h"

/// The modes that open on the world map as the player's level rises.
NAMED_ENUM(EWorldMapContent, int32_t, None, PvP, GrandPrix, WorldGrandPrix, PartTime, SupportPolice, Max);

/// A world-map mode's level and name, which the account reads as the lobby's world map does.
struct WorldMapContents {
    static int16_t GetReqLevel(EWorldMapContent content);
    static std::string GetContentName(EWorldMapContent content);
};
