#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/TableEnums.h"

namespace Tolvenmark {
NAMED_ENUM(ERaceType, int32_t, None, Tutorial, Normal, GrandPrix, WorldGrandPrix, PvP, ClanGrandPrix, SupportPolice,
           ClanBattle, PvPTag);
}

/// `Exclusive` watches one replay alone; `ThirdParty` races against ghosts.
NAMED_ENUM(ReplayUsage, int32_t, None, Exclusive, ThirdParty);

class Racer;
enum class DropItemType : int32_t;

struct RaceResultInfo {
    float point = 0;
    float pointBest = 0;
};

/// What a race is made of.
class RaceInfo {
public:
    std::shared_ptr<Racer> myRacer() const;
    bool isP2PRace() const { return type == Tolvenmark::ERaceType::PvP || type == Tolvenmark::ERaceType::PvPTag; }

    void HitBonusCar(DropItemType itemType);
    void AbaloneByMe() { ++myAbaloneCnt; }

    std::string trackName;
    Tolvenmark::ETrackDifficulty difficulty = Tolvenmark::ETrackDifficulty::Day;
    bool reverseTrack = false;
    int maxLaps = 3;
    std::vector<std::shared_ptr<Racer>> racer;  ///< A slot may be empty.
    Tolvenmark::ERaceType type = Tolvenmark::ERaceType::Normal;
    int myAbaloneCnt = 0;
    ReplayUsage replayUsage = ReplayUsage::None;
    std::vector<float> bestLapTime;
};
