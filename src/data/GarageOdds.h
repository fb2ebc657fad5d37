#pragma once

#include <cstdint>
#include <span>

#include "data/TableEnums.h"

/// The odds and costs of the garage's merges, which its panels show and the server applies: feeding parts or racer
/// chips to one of their kind, and evolving a car with another of its grade.
class GarageOdds {
public:
    /// Each item that takes part pays its own level's price: the one upgraded and every material.
    static int32_t PartUpgradeGold(bool isPart, int16_t level, std::span<const int16_t> materialLevels);
    /// What the materials are worth as upgrade material.
    static float PartMaterialValue(bool isPart, std::span<const int16_t> materialLevels);
    /// The levels that `value` buys from `level`, up to the last: its whole part is certain, its fraction a chance.
    static float ExpectedLevelGain(bool isPart, int16_t level, float value);

    struct Evolution {
        float prob = 0;     ///< of success
        float rateSum = 1;  ///< what the two cars' over-limits multiply the grade's own chance by
    };
    /// The grade's chance, times what both cars' over-limits add, plus the bonus for each failure at the grade.
    static Evolution EvolutionChance(Tolvenmark::ECarGrade grade, uint8_t failCnt, uint8_t mainOverLimit,
                                     uint8_t materialOverLimit);
    /// What a failed over-limit gives back of its price.
    static int32_t OverlimitRefund(int32_t price);
};
