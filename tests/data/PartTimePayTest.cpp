/*
 * Pins down how PartTimePay::Of turns a car, a job and the car's model into gold. Each test first
 * loads its own pay rules over the shipped tables, because the calculation takes them from Data
 * and not from its arguments. One test checks every part of the sum, the other only the rounding
 * of the total.
 */
#include <gtest/gtest.h>

#include "data/DictCar.h"
#include "data/DictCarPartTime.h"
#include "data/ShippedData.h"
#include "wire/CarRecords.h"

using namespace Tolvenmark;

namespace {

/// Base pay 100, 10 gold a point of the four stats and 20 a point of the job's own.
void LoadPayRules() {
    // The text replaces the whole of xls.StaticInfo, so its other types are absent here, while
    // every other table comes as shipped.
    LoadShippedTables(
        {{"xls.StaticInfo", "Type\tValue\nPartTimeBaseGold\t100\nPartTimeUpgGold\t10\nPartTimeBonusStatGold\t20\n"}});
}

VCarInfo Upgraded(int16_t upgrades, int16_t bonus) {
    VCarInfo car;
    for (const auto stat :
         {&VCarAbility::m_sSpeed, &VCarAbility::m_sAccel, &VCarAbility::m_sHandle, &VCarAbility::m_sPower}) {
        car.m_vUpgCarAbility.*stat = upgrades;
        car.m_vBonusCarAbility.*stat = bonus;
    }
    return car;
}

TEST(PartTimePay, GrowsWithTheFourStatsTheJobsOwnStatAndTheRateOfItsSpecialCars) {
    LoadPayRules();
    const VCarInfo car = Upgraded(/*upgrades*/ 5, /*bonus*/ 1);
    struct Case {
        ECarBaseStatType jobStat;
        int16_t specialFor;
        int32_t upgradeGold, bonusGold;
        float rate;
        int32_t total;
    };
    // Each stat holds 5 + 1 = 6 points, so the four give 24 * 10 = 240 and a Speed job adds 6 * 20
    // = 120; with the base that is 460. The model's 1.5 counts only where its part-time ID equals
    // the job's 1, which makes 690. Grip is not among the four stats set, so its job adds nothing.
    for (const Case& expected :
         {Case{ECarBaseStatType::Speed, 0, 240, 120, 1, 460}, Case{ECarBaseStatType::Speed, 1, 240, 120, 1.5f, 690},
          Case{ECarBaseStatType::Speed, 2, 240, 120, 1, 460}, Case{ECarBaseStatType::Grip, 0, 240, 0, 1, 340}}) {
        VDictCarPartTimeInfo job;
        job.m_sPartTimeID = 1;
        job.m_byBonusRewardType = static_cast<uint8_t>(expected.jobStat);
        VDictCarInfo model;
        model.m_sCarPartTimeID = expected.specialFor;
        model.m_fCarPartTimeRewardRate = 1.5f;
        const PartTimePay pay = PartTimePay::Of(car, job, &model);
        const std::string which = fmt::format("{} special for {}", EnumName(expected.jobStat), expected.specialFor);
        EXPECT_EQ(pay.upgradeGold, expected.upgradeGold) << which;
        EXPECT_EQ(pay.bonusGold, expected.bonusGold) << which;
        EXPECT_EQ(pay.rate, expected.rate) << which;
        EXPECT_EQ(pay.total, expected.total) << which;
    }
}

// Rates such as 1.3 lie a shade under their value as floats; widened to doubles they would pay one gold short.
TEST(PartTimePay, PaysTheWholeAmountOfARateThatNoFloatHoldsExactly) {
    LoadPayRules();
    VDictCarPartTimeInfo job;
    job.m_sPartTimeID = 1;
    // An empty car has no stat points, so the total is base pay times rate: 100 * 1.3 must give
    // 130, not 129.99999 cut down to 129.
    for (const auto [rate, total] : {std::pair{1.3f, 130}, {1.55f, 155}}) {
        VDictCarInfo model;
        model.m_sCarPartTimeID = 1;
        model.m_fCarPartTimeRewardRate = rate;
        EXPECT_EQ(PartTimePay::Of(VCarInfo{}, job, &model).total, total) << rate;
    }
}

}  // namespace
