/*
 * Computes prices, level gains, evolution chances and refunds from the car, part and static
 * tables, keeping no state of its own. PartMaterialValue sums what the materials are worth, which
 * is the kind of value ExpectedLevelGain spends.
 */
#include "data/GarageOdds.h"

#include <cmath>

#include "data/Data.h"
#include "data/DictCar.h"
#include "data/DictPart.h"
#include "data/VDictStaticInfo.h"

using namespace Tolvenmark;

namespace {

/// A rate as the table wrote it, in millionths: a ratio of 0.3 must not make a refund of 29.99 out of 100.
constexpr double Millionths = 1e6;

// A missing row counts as 1, the neutral rate: two of them give 1 + 1 - 1 = 1 in EvolutionChance.
float Rate(uint8_t overLimit) {
    const VDictOverLimitInfo* row = Data::Car().GetOverlimitInfo(overLimit);
    return row ? row->m_fEvolBonusRate : 1;
}

}  // namespace

int32_t GarageOdds::PartUpgradeGold(bool isPart, int16_t level, std::span<const int16_t> materialLevels) {
    const auto priceOf = [&](int16_t each) {
        const VDictPartLvInfo* row = Data::Part().GetPartLvInfo(each, isPart);
        return row ? row->m_nLvUpGold : 0;
    };
    int32_t gold = priceOf(level);
    for (const int16_t each : materialLevels) gold += priceOf(each);
    return gold;
}

float GarageOdds::PartMaterialValue(bool isPart, std::span<const int16_t> materialLevels) {
    float value = 0;
    for (const int16_t each : materialLevels)
        if (const VDictPartLvInfo* row = Data::Part().GetPartLvInfo(each, isPart)) value += row->m_fValue;
    return value;
}

// Pays for one level after another. With steps of 10 and 20, a value of 25 buys the first, and the
// remaining 15 / 20 makes 1.75. Value left over at the last level is dropped.
float GarageOdds::ExpectedLevelGain(bool isPart, int16_t level, float value) {
    float gain = 0;
    for (int16_t from = level;; ++from) {
        const VDictPartLvInfo* here = Data::Part().GetPartLvInfo(from, isPart);
        const VDictPartLvInfo* next = Data::Part().GetPartLvInfo(static_cast<int16_t>(from + 1), isPart);
        if (!here || !next) return gain;
        const float step = next->m_fValue - here->m_fValue;
        if (value < step) return gain + value / step;
        gain += 1;
        value -= step;
    }
}

GarageOdds::Evolution GarageOdds::EvolutionChance(ECarGrade grade, uint8_t failCnt, uint8_t mainOverLimit,
                                                  uint8_t materialOverLimit) {
    const VDictCarGradeInfo* row = Data::Car().GetCarGradeInfo(grade);
    if (!row) return {};
    // Only the parts above 1 add up: rates of 1.2 and 1.1 give 1.3, not 1.32.
    const float rateSum = Rate(mainOverLimit) + Rate(materialOverLimit) - 1;
    return {static_cast<float>(failCnt) * row->m_fCarEvolBonusProb + rateSum * row->m_fCarEvolProb, rateSum};
}

int32_t GarageOdds::OverlimitRefund(int32_t price) {
    // A float 0.7 lies just below 0.7, so 100 times it would truncate to 69; rounded to 700000
    // millionths it gives 70. The product needs 64 bits.
    const auto ratio =
        static_cast<int64_t>(std::llround(double{Data::Static().m_fOverLimitFailReturnRatio} * Millionths));
    return static_cast<int32_t>(int64_t{price} * ratio / static_cast<int64_t>(Millionths));
}
