/*
 * Checks the forecasts for the garage: what an upgrade costs, how many levels its materials are
 * expected to bring, the chance of an evolution and the refund after a failed over limit. The
 * fixture loads only the few rows these need, so each expected number can be followed back to a
 * table.
 */
#include "data/GarageOdds.h"

#include "data/TableFixture.h"
#include "support/WorldTest.h"

using namespace Tolvenmark;

namespace {

class GarageOddsTest : public WorldTest {
protected:
    GarageOddsTest() {
        LoadSmallTables({{"xls.StaticInfo", "Type|Value;OverLimitFailReturnRatio|0.7"},
                         {"xls.PartLevel", "Level|Value|LevelUpGold;0|1|200;1|2|300;2|3|500;3|5|800;4|8|1200"},
                         {"xls.RacerChipLevel", "Level|Value|LevelUpGold;1|2|600;2|4|1000"},
                         {"xls.CarGrade", "Grade|CarEvolProb|CarEvolBonusProb;4|0.6|0.1"},
                         {"xls.OverLimit", "OverLimitCnt|EvolBonusRate;0|1;1|1.1;2|1.25"}},
                        "");
    }
};

TEST_F(GarageOddsTest, AnUpgradeCostsTheLevelPriceOfEveryItemInIt) {
    const std::array<int16_t, 3> materials{1, 3, 3};
    // Every item pays the gold of its own level: 500 for the part at level 2, then 300, 800 and
    // 800 for the materials.
    EXPECT_EQ(GarageOdds::PartUpgradeGold(true, 2, materials), 500 + 300 + 800 + 800);
    EXPECT_EQ(GarageOdds::PartUpgradeGold(true, 2, {}), 500);
    EXPECT_EQ(GarageOdds::PartUpgradeGold(false, 1, std::array<int16_t, 1>{2}), 600 + 1000);
}

TEST_F(GarageOddsTest, TheMaterialsBuyWholeLevelsAndAChanceOfOneMore) {
    // The table's values are running totals. From level 2, worth 3, a material value of 1 makes 4,
    // halfway to the 5 of level 3. A value of 7 makes 10, beyond the 8 of level 4, and the surplus
    // is lost.
    const struct {
        int16_t level;
        float value, gain;
    } cases[] = {
        {2, 0, 0},        // nothing chosen
        {2, 1, 0.5f},     // half of the step from 3 to 5
        {2, 2, 1},        // exactly one level
        {2, 7, 2},        // two levels, and the table ends at 4
        {0, 1.5f, 1.5f},  // one level, then half of the next
        {4, 9, 0},        // the last level
    };
    for (const auto& [level, value, gain] : cases)
        EXPECT_FLOAT_EQ(GarageOdds::ExpectedLevelGain(true, level, value), gain) << level << " with " << value;
    // The materials' own values are summed, 2 for level 1 and 5 for level 3.
    EXPECT_FLOAT_EQ(GarageOdds::PartMaterialValue(true, std::array<int16_t, 2>{1, 3}), 7);
}

TEST_F(GarageOddsTest, EvolutionAddsTheFailureBonusToTheChanceThatTheOverLimitsRaise) {
    const GarageOdds::Evolution plain = GarageOdds::EvolutionChance(ECarGrade{4}, 0, 0, 0);
    EXPECT_FLOAT_EQ(plain.prob, 0.6f);
    EXPECT_FLOAT_EQ(plain.rateSum, 1);
    const GarageOdds::Evolution raised = GarageOdds::EvolutionChance(ECarGrade{4}, 2, 1, 2);
    EXPECT_FLOAT_EQ(raised.rateSum, 1.1f + 1.25f - 1);
    // That is 0.2 + 1.35 * 0.6 = 1.01: the chance is not capped at 1 here.
    EXPECT_FLOAT_EQ(raised.prob, 2 * 0.1f + (1.1f + 1.25f - 1) * 0.6f);
}

TEST_F(GarageOddsTest, AFailedOverLimitGivesBackTheTablesShareTruncated) {
    // 0.7 as a float is a little less than 0.7: the share must still be 7 of 10.
    for (const auto [price, refund] : {std::pair{10, 7}, {333, 233}, {0, 0}, {1, 0}})
        EXPECT_EQ(GarageOdds::OverlimitRefund(price), refund) << price;
}

}  // namespace
