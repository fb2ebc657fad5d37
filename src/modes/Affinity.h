#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <tsl/ordered_map.h>

#include "account/AffinityStory.h"
#include "engine/core/Enum.h"

/// Which of the player's doings a behaviour row rewards with a character's affinity.
NAMED_ENUM(EAffinityBehaviorType, uint8_t, None, TodayRankingEvent, SuggestSuccess, SuggestFail, PVPRace, SupportPolice,
           CarUpgrade, PullShop, WGP, GP, CarPartTime, CGP, Max);

/// What the character stories share: the story being told, the character whose story race ran last, and what each
/// character likes to see the player do.
class Affinity : public AffinityStory {
public:
    using BehaviorTexts = std::vector<std::string>;

    /// Rebuilds the behaviour texts from the tables, in the language of the moment.
    static void InitBehaviorStringByNpc();
    /// Null for a character whom no behaviour concerns.
    static std::shared_ptr<const BehaviorTexts> GetBehaviorStringByNpc(int16_t idNpc);

    static inline tsl::ordered_map<int16_t, tsl::ordered_map<uint8_t, std::string>> dicBehaviorByNpc;
    static inline tsl::ordered_map<int16_t, std::shared_ptr<const BehaviorTexts>> dicBehaviorStringByNpc;
};
