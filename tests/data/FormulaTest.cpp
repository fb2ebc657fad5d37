/*
 * Checks the game's formulas for prices, over limits, points, car stats and item names against
 * small tables written out in the fixture. Each test asks Data for a result and compares it with a
 * value that can be worked out by hand from those tables and the fixture's car. A change to a
 * table row or to the car therefore reaches several tests at once.
 */
#include <gmock/gmock.h>

#include "data/DictCar.h"
#include "data/DictTrack.h"
#include "data/TableEnums.h"
#include "data/TableFixture.h"
#include "data/VDictStaticInfo.h"
#include "support/WorldTest.h"

using namespace Tolvenmark;

namespace {

class Formula : public WorldTest {
protected:
    Formula() {
        // Some gaps in the rows are used by the tests: xls.OverLimit has none for count 1, and car
        // 99 and racer chip 9 do not exist. Rates such as 0.25 and 0.625 are exact in binary,
        // which lets many results be compared without a tolerance.
        LoadSmallTables(
            {{"xls.StaticInfo",
              "Type|Value;CarSellUpgRate|0.5;CarInitUpgRate|0.25;CreatePartSlotCnt|2;PartSlotExtendPrice|101;"
              "RacerChipSlotUndoPrice|500;GPTimeBonusBaseSec|40;GPTimeBonusBasePoint|100;GPTimeBonusPowFactor|0.5;"
              "PvPCalcRewardParam|0.25;NormalRaceAILevelMin1|0.5;NormalRaceAILevelMax1|1;NormalRaceAILevelMin2|0.2;"
              "NormalRaceAILevelMax2|0.6;PartBaseSize|30;PartExtendSize|5;PartExtendPrice|100;PartExtendIncPrice|20;"
              "PVPTagFuelPrice|5"},
             {"xls.Car", "ID|Name|Grade|MaxUpgrade|Speed;1|Flint|3|30|100;2|Scree|4|30|100"},
             {"xls.CarGrade", "Grade|CarUpgPoint|OverLimitMaxCnt|OverLimitPriceRate;3|200|5|1.5;4|400|5|1.1"},
             {"xls.CarUpgrade", "Step|TotalPrice;6|101"},
             {"xls.OverLimit", "OverLimitCnt|Prob|Price|TotalPrice;0|1|1000|0;2|0.6|100|50;3|0.7|200|150;4|1|300|0"},
             {"xls.CarStat", "Type|Min|Max|Traffic|Speed|Grip;1|180|320|80|1.5|0;5|1|2|3|0.25|2"},
             {"xls.Part", "ID|Name|BaseStatType1|Val1|BaseStatType2|Val2;1|Turbine|1|0.625|4|10"},
             {"xls.RacerChip", "ID|Name|BaseStatType1|Val1;1|Drifter|5|2"},
             {"xls.Account", "Level|BonusStat;7|4"},
             {"xls.AffinityReward", "ID|AffinityStep|AbilityType|AbilityValue;3|1|1|2;3|3|1|16"},
             {"xls.AffinityPresent", "ID|Name;2|Coffee"},
             {"xls.Npc", "ID|Name;7|Wren"},
             {"xls.Track", "ID|Name|Lap|Reverse;1|Mobius|2|True"},
             {"xls.GrandPrix_Rank", "Rank|Point;1|25"},
             {"xls.PvPReward", "PvPLevel|RewardPoint|TagRewardPoint;1|30|50"}},
            "UI_0482\tSpeed\nUI_0485\tPower\nUI_0179\tGrade _1_\nUI_0807\tMore _1_\n");
        car.m_sID = 1;
        // The three upgrades add up to 6, the one step that xls.CarUpgrade holds, with a total
        // price of 101.
        car.m_vUpgCarAbility.m_sSpeed = 3;
        car.m_vUpgCarAbility.m_sAccel = 2;
        car.m_vUpgCarAbility.m_sHandle = 1;
        car.m_vBonusCarAbility.m_sSpeed = 10;
        car.m_byOverLimitCnt = 2;
    }

    // Parts and racer chips are both made as VPartInfo; the type tells which table the id belongs
    // to.
    static std::shared_ptr<VPartBaseInfo> Equipment(EItemType type, int16_t id, int16_t level) {
        auto item = std::make_shared<VPartInfo>();
        item->SetType(type);
        item->m_sID = id;
        item->m_sUpgLv = level;
        return item;
    }

    VCarInfo car;
};

}  // namespace

TEST_F(Formula, Prices) {
    const Data& data = *Data::single;
    EXPECT_EQ(data.GetCarUpgradeInitPrice(car), 26);  // 101 / 4, rounded up
    EXPECT_EQ(data.GetCarSellPoint(car), 200 + 75);   // (101 + 50) / 2, rounded down
    // 152 is 101 * 1.5 rounded up, with the rate that xls.CarGrade gives grade 3. Car 99 has no
    // row, and its 303 is three times 101 with no rate. The racer chip price is 500 * 1.5.
    EXPECT_EQ(data.GetPartSlotExpendPrice(true, 1, 1).m_nValue, 152);
    EXPECT_EQ(data.GetPartSlotExpendPrice(true, 99, 4).m_nValue, 303);
    EXPECT_EQ(data.GetPartSlotExpendPrice(false, 1, 4).m_nValue, 750);
    // The price starts at 100 and rises by 20 for every full 5 places above 30: 39 is one full
    // step and costs 120, 40 is two and costs 140. Below 30 it does not fall under 100.
    for (const auto [size, price] : {std::array<int16_t, 2>{25, 100}, {30, 100}, {35, 120}, {39, 120}, {40, 140}})
        EXPECT_EQ(Data::GetInvenSize(EInvenType::Part)->GetPriceInfo(size).m_nValue, price) << size;
    EXPECT_EQ(Data::Static().GetFuelInfo(EItemType::FuelTPVP)->GetPriceInfo(3).m_nValue, 15);
    EXPECT_EQ(Data::Static().GetFuelInfo(EItemType::Gold), nullptr);
}

TEST_F(Formula, OverLimit) {
    // For 2 + 1 the rows of counts 2 and 3 add up: a gain of 0.6 + 0.7 and a price of (100 + 200)
    // * 1.5. 1 + 2 gives the same price and one more gain, as if the higher count were the base. 4
    // + 4 stops at the grade's limit of 5 and takes only row 4. 2 + 5 reaches the limit at once,
    // free of charge. 1 + 0 meets the missing row and gives nothing. The last case is grade 4:
    // 1000 * 1.1.
    const std::tuple<int16_t, uint8_t, uint8_t, float, int> cases[] = {{1, 2, 1, 1.3f, 450}, {1, 1, 2, 2.3f, 450},
                                                                       {1, 4, 4, 1, 450},    {1, 2, 5, 3, 0},
                                                                       {1, 1, 0, 0, 0},      {2, 0, 0, 1, 1100}};
    float gain = 0;
    VItemInfo price;
    for (const auto& [id, base, material, expectedGain, expectedPrice] : cases) {
        ASSERT_TRUE(Data::Car().GetOverlimitInfo(id, base, material, gain, price));
        EXPECT_NEAR(gain, expectedGain, 1e-5f) << +base << " + " << +material;
        EXPECT_EQ(price.m_nValue, expectedPrice) << +base << " + " << +material;
    }
    EXPECT_FALSE(Data::Car().GetOverlimitInfo(99, 0, 0, gain, price));
    EXPECT_EQ(Data::Car().GetCarInfo(1)->GetMaxUpgrade(ECarBaseStatType::Speed, 2, 5), 134);
}

TEST_F(Formula, PointsAndAIAbility) {
    const Data& data = *Data::single;
    // Two laps at 40 seconds make a par of 80, and the points are 100 * 0.5^(time - 80): 78
    // seconds give 400 and 81 give 50. Rank 1 adds its 25; rank 9 has no row and adds nothing.
    EXPECT_FLOAT_EQ(data.GetGPPoint(1, 78, 1), 400 + 25);
    EXPECT_FLOAT_EQ(data.GetGPPoint(9, 81, 1), 50);
    // A track without a row gives no points at all, not even those for the rank.
    EXPECT_EQ(data.GetGPPoint(1, 78, 99), 0);
    // The factor is 1 + 0.25 * (2.5 - place), where 2.5 is the middle of four places: 1.375 for
    // the first and 0.625 for the last. The product is cut to a whole number. Level 20 has no row
    // and is paid by the row of level 1.
    EXPECT_EQ(data.GetPvPRewardPoint(20, 1, 4), 41);    // 30 * 1.375
    EXPECT_EQ(data.GetPvPTagRewardPoint(1, 4, 4), 31);  // 50 * 0.625
    EXPECT_FLOAT_EQ(Data::GetAIAbilityRatio(/*track*/ 2, /*level*/ 0.5f), 0.75f * 0.6f);
}

TEST_F(Formula, CarStats) {
    const PartList parts = {Equipment(EItemType::Part, 1, 4), Equipment(EItemType::RacerChip, 1, 3)};
    const AffinityLevels friends = {{3, 2}};

    const BaseStatList base = Data::GetBaseCarStatList(car, &parts, &friends, /*offRoad*/ false, 7);
    std::vector<float> values;
    for (const auto& [stat, value] : base) values.push_back(value);
    // Speed is the car's 3 + 10, the affinity's 2 and the part's 0.625 * 4. Affinity step 2 has
    // passed the row of step 1 but not that of step 3, so its 16 is missing. The part's second
    // stat gives 10 * 4, the chip 2 * 3. The bonus of 4 for account level 7 goes to the third,
    // fourth and fifth stats, not to the first two.
    EXPECT_THAT(values, testing::ElementsAre(13 + 2 + 2.5, 2, 1 + 4, 40 + 4, 6 + 4, 0, 0, 0, 0, 0));

    const BaseStatList offRoad = Data::GetBaseCarStatList(car, &parts, &friends, /*offRoad*/ true, 7);
    // Off the road the 17.5 of speed and the 2 of acceleration are halved; the 66 added to speed
    // is 1.5 times the 44 of the fourth stat.
    EXPECT_EQ(offRoad.at(ECarBaseStatType::Speed), 8.75f + 66);
    EXPECT_EQ(offRoad.at(ECarBaseStatType::Accel), 1);

    const FinalStatList driving = Data::GetFinalCarStatList(car, &parts, &friends, false, 7);
    EXPECT_EQ(driving.size(), 12u);
    // A final stat is its Min plus each base stat times its column: side friction takes 17.5 *
    // 0.25 from speed and 10 * 2 from grip. Max does not cap it, as the result is far above the 2
    // in the table.
    EXPECT_EQ(driving.at(ECarFinalStatType::SpeedKM), 180 + 17.5f * 1.5f);
    EXPECT_EQ(driving.at(ECarFinalStatType::SideFriction), 1 + 17.5f / 4 + 20);
    // The ratio runs from Min to Max and may go beyond: 180 + 1.5 * 140 is 390.
    EXPECT_EQ(Data::GetFinalCarStatList(1.5f).at(ECarFinalStatType::SpeedKM), 390);
    EXPECT_EQ(Data::GetFinalTrafficCarStatList().at(ECarFinalStatType::SpeedKM), 80);

    const PartList unknown = {Equipment(EItemType::RacerChip, 9, 1)};
    // An unknown chip is logged once and skipped, leaving the car's own 13. No friends and a level
    // of -1 add nothing either.
    EXPECT_EQ(Data::GetBaseCarStatList(car, &unknown, nullptr, false, -1).at(ECarBaseStatType::Speed), 13);
    EXPECT_EQ(errors.Take("Invalid RacerChip ID : 9"), 1);
}

TEST_F(Formula, ItemNames) {
    using enum EItemType;
    // A text without an entry appears as its key, such as UI_0040, and an unknown car as its type
    // and id. Only positive gold gets thousands separators. A plain car name leaves out a count of
    // 1, while the form for a change puts the grade in front. For the present 0x102 the low byte,
    // 2, finds the row.
    const std::tuple<VItemInfo, const char*, const char*> cases[] = {
        {{Gold, -1, 1234567}, "GOLD x 1,234,567", "GOLD +1,234,567"},
        {{Gold, -1, -1500}, "GOLD x -1500", "GOLD -1500"},
        {{FuelWGP, -1, 0}, "FuelWGP x 0", "FuelWGP x 0"},
        {{Car, 1, 1}, "Flint", "[B+] Flint +1"},
        {{Car, 1, 1500}, "Flint x 1500", "[B+] Flint +1500"},
        {{Car, 99, 0}, "Car 99", "Car 99"},
        {{AffinityPresent, 0x102, 2}, "Coffee x 2", "Coffee +2"},
        {{Affinity, 7, 0}, "Wren UI_0040", "Wren UI_0040"},
        {{CarGroupByGrade, 5, 1}, "Grade A+ x 1", "Grade A+ +1"},
        {{PartGroupByLevel, 3, 2}, "+3 UI_0029 x 2", "+3 UI_0029 +2"},
        {{CarInvenExtend, -1, 5}, "More UI_0028 x 5", "More UI_0028 +5"},
    };
    for (const auto& [item, plain, asChange] : cases) {
        EXPECT_EQ(Data::GetItemName(item, false, false), plain);
        EXPECT_EQ(Data::GetItemName(item, false, true), asChange);
    }
    EXPECT_EQ(Data::GetItemName({Blue, -1, 5}, true, false), "<color='#00ccff'>BLUE x 5</color>");
    EXPECT_EQ(Data::GetItemName(car, false, true), "[B+] Flint +2");
    EXPECT_EQ(Data::GetItemName(*Equipment(RacerChip, 1, 4), false, false), "Drifter +4");
    EXPECT_EQ(Data::GetItemName(VItemStat(1, 0.1f), false, false), "Speed +0.1");
    // 0.625 * 3 is 1.875 and is shown cut to two places, not rounded up.
    EXPECT_EQ(Data::GetPartEffStr(*Equipment(Part, 1, 3)), "Speed +1.87, Power +30");
    EXPECT_EQ(Data::GetTrackName(Data::Track().GetTrackInfo(1), ETrackDifficulty::NightRain),
              "[R] Mobius - Night/Rain");
}
