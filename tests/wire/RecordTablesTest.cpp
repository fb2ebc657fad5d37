/*
 * Checks record calculations that depend on the data tables: experience gained across levels, and
 * the weights that pack several sort keys into one number. The fixture loads the shipped tables
 * with small clan and chip tables given here, so those results can be worked out by hand.
 */
#include "data/DictAccount.h"
#include "data/DictMission.h"
#include "data/ShippedData.h"
#include "support/WorldTest.h"
#include "wire/AccountRecords.h"

using namespace Tolvenmark;

namespace {

class RecordsWithTables : public WorldTest {
protected:
    RecordsWithTables() {
        LoadShippedTables({{"xls.ClanLv", "ClanLv\tClanExp\tClanMaxUserCnt\n1\t500\t12\n2\t2000\t14\n3\t4500\t16\n"},
                           {"xls.RacerChip",
                            "ID\tName\tIcon\tType\tBaseStatType1\tVal1\tBaseStatType2\tVal2\n"
                            "2\tCHIP_DRIFTER\tChipDrifter\t5\t3\t0.75\t5\t3\n"}});
    }
};

TEST_F(RecordsWithTables, ExperienceGainedSpansTheLevelsPassed) {
    const auto gained = [](EItemType type, int16_t from, int16_t to) {
        VLevelInfo change;
        change.SetType(type);
        std::tie(change.m_sPreLv, change.m_nPrevValue, change.m_sCurLv, change.m_nValue) = std::tuple(from, 20, to, 50);
        return change.DeltaValue();
    };
    // What level 1 still lacked, 500 - 20, then all of level 2, then the 50 reached in level 3.
    EXPECT_EQ(gained(EItemType::ClanExp, 1, 3), 480 + 2000 + 50);
    EXPECT_EQ(gained(EItemType::Exp, 2, 3), Data::Account().GetAccountInfo(2)->m_nExp + 30);
    EXPECT_EQ(gained(EItemType::AchieveExp, 2, 3), Data::Mission().m_dicAchieveLv.at(2).m_nAchieveExp + 30);
    EXPECT_EQ(gained(EItemType::Exp, 5, 4), 30);
    EXPECT_EQ(gained(EItemType::ClanExp, 3, 4), 50) << "a level that the table lacks";
}

TEST_F(RecordsWithTables, WeightsPackTheirSortKeys) {
    VCarInfo car;  // the first car is of grade 1, and the second part of type 2
    car.m_sID = 1;
    car.m_vUpgCarAbility.m_sSpeed = 30;
    car.m_vBonusCarAbility.m_sPower = 10;
    // Grade 1 counts a million, the ability total 30 + 10 counts in thousands, and the ID comes
    // last. Protection adds ten million and so outweighs them.
    EXPECT_EQ(car.GetWeight(), 1'040'001);
    car.m_bProtect = true;
    EXPECT_EQ(car.GetWeight(), 11'040'001);

    VPartInfo part;
    part.m_sID = 2;
    part.m_sUpgLv = 3;
    // Level 3 leads, followed by 100 - 2 for the type and 1000 - 2 for the ID, so lower types and
    // IDs weigh more.
    EXPECT_EQ(part.GetWeight(), 398'998);
    VPartInfo::sortByType = true;
    EXPECT_EQ(part.GetWeight(), 9'899'803);
    // The flag is static and would otherwise change the part weights computed after this.
    VPartInfo::sortByType = false;

    VRacerChipInfo chip;  // a racer chip's type comes from its own table, not the parts'
    chip.m_sID = 2;
    chip.m_sUpgLv = 3;
    EXPECT_EQ(chip.GetWeight(), 395'998);
    chip.m_sID = 9;
    // Without a table row the type's share is zero, leaving the level and 1000 - 9.
    EXPECT_EQ(chip.GetWeight(), 300'991) << "a chip that the table lacks";
}

}  // namespace
