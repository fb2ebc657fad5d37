#pragma once

#include <memory>
#include <vector>
#include "engine/core/Enum.h"

namespace Tolvenmark {
NAMED_ENUM(ERaceType, int32_t, None, Tutorial, Normal, GrandPrix, WorldGrandPrix, PvP, ClanGrandPrix, SupportPolice,
           ClanBattle, PvPTag);
}

class Racer;
struct RaceResultInfo {
    float point = 0;
    float pointBest = 0;
};

/// What a race is made of.
class RaceInfo {
public:
    std::shared_ptr<Racer> myRacer() const;

    std::vector<float> bestLapTime;
};
