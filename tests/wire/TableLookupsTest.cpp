/*
 * Checks records whose results come from elsewhere: experience and sort weights from the data
 * tables, and the player's place in a clan ranking from the account data. The fixture loads the
 * shipped tables with a three-level clan table given here. The ranking test sets up the account
 * itself before it inserts any entries.
 */
#include "account/AccountData.h"
#include "data/DictAccount.h"
#include "data/DictMission.h"
#include "data/ShippedData.h"
#include "support/WorldTest.h"
#include "wire/AccountRecords.h"
#include "wire/RankData.h"

namespace {

class RecordsWithTables : public WorldTest {
protected:
    RecordsWithTables() {
        LoadShippedTables({{"xls.ClanLv", "ClanLv\tClanExp\tClanMaxUserCnt\n1\t500\t12\n2\t2000\t14\n3\t4500\t16\n"}});
    }
};

TEST_F(RecordsWithTables, ExperienceGainedSpansTheLevelsPassed) {
    // Each change starts with 20 points in the old level and ends with 50 in the new one; only the
    // type and the levels vary.
    const auto gained = [](EItemType type, int16_t from, int16_t to) {
        VLevelInfo change;
        change.SetType(type);
        std::tie(change.m_sPreLv, change.m_nPrevValue, change.m_sCurLv, change.m_nValue) = std::tuple(from, 20, to, 50);
        return change.DeltaValue();
    };
    EXPECT_EQ(gained(EItemType::ClanExp, 1, 3), 480 + 2000 + 50);
    EXPECT_EQ(gained(EItemType::Exp, 2, 3), Data::Account().GetAccountInfo(2)->m_nExp + 30);
    EXPECT_EQ(gained(EItemType::AchieveExp, 2, 3), Data::Mission().m_dicAchieveLv.at(2).m_nAchieveExp + 30);
    // A drop in level reads no table and gives the plain difference, 50 - 20.
    EXPECT_EQ(gained(EItemType::Exp, 5, 4), 30);
    // The clan table ends at level 3, so only the new value is left.
    EXPECT_EQ(gained(EItemType::ClanExp, 3, 4), 50) << "a level that the table lacks";
}

TEST_F(RecordsWithTables, WeightsPackTheirSortKeys) {
    VCarInfo car;  // the first car is of grade 1, and the second part of type 2
    car.m_sID = 1;
    car.m_vUpgCarAbility.m_sSpeed = 30;
    car.m_vBonusCarAbility.m_sPower = 10;
    EXPECT_EQ(car.GetWeight(), 1'040'001);
    car.m_bProtect = true;
    // The ten million for protection exceeds the car's whole weight before, so it puts a protected
    // car ahead of this one unprotected.
    EXPECT_EQ(car.GetWeight(), 11'040'001);

    VPartInfo part;
    part.m_sID = 2;
    part.m_sUpgLv = 3;
    EXPECT_EQ(part.GetWeight(), 398'998);
    VPartInfo::sortByType = true;
    // With the flag set the type leads: 98 for type 2, then 998 for the ID, then level 3 as the
    // last digits.
    EXPECT_EQ(part.GetWeight(), 9'899'803);
    VPartInfo::sortByType = false;
}

TEST_F(RecordsWithTables, AClanRankingFindsThePlayerAndBelongsToOneLeague) {
    AccountData::Init();
    VAccountInfo account;
    account.m_nAccountUID = 7;
    // The ranking recognises the player by this UID, so it has to be in place before the first
    // insert.
    AccountData::SetAccountInfo(account);
    const auto entry = [](int rank, int accountUID) {
        auto history = std::make_shared<VClanBattleHistory>();
        std::tie(history->m_nRank, history->m_nAccountUID) = std::pair(rank, accountUID);
        return history;
    };
    CBRankManager ranking;
    // The second entry carries UID 7, which makes rank 2 the player's own.
    ranking.Insert(true, 1, {entry(1, 3), entry(2, 7)});
    EXPECT_EQ(ranking.GetMyRank()->m_nRank, 2);
    ranking.Insert(false, 1, {entry(1, 4)});
    // The other league lacks the player, and the answer is a record with UID -1, not the rank
    // found before.
    EXPECT_EQ(ranking.GetMyRank()->m_nAccountUID, -1);
    EXPECT_EQ(ranking.GetRankList().size(), 1u);
}

}  // namespace
