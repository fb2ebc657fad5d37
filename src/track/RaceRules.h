#pragma once

#include <string>

#include "data/TableEnums.h"
#include "engine/core/Enum.h"

namespace Tolvenmark {
struct VDictTrackInfo;
}  // namespace Tolvenmark

/// `Exclusive` watches one replay alone; `ThirdParty` races against ghosts.
NAMED_ENUM(ReplayUsage, int32_t, None, Exclusive, ThirdParty);

/// What a race is, as far as its track and its cars need to know.
struct RaceRules {
    using ERaceType = Tolvenmark::ERaceType;
    using ETrackDifficulty = Tolvenmark::ETrackDifficulty;

    bool isP2PRace() const { return type == ERaceType::PvP || type == ERaceType::PvPTag; }
    bool isTuto() const;

    std::string trackName;
    ETrackDifficulty difficulty = ETrackDifficulty::Day;
    bool reverseTrack = false;
    int maxLaps = 3;
    ERaceType type = ERaceType::Normal;
    ReplayUsage replayUsage = ReplayUsage::None;
    const Tolvenmark::VDictTrackInfo* trackInfo = nullptr;
    int16_t criminalProfile = 10;
    std::string criminalName = "???";
};
