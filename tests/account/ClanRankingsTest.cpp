/*
 * Checks that the clan battle and clan grand prix rankings hold just the rows of their latest
 * insert, and that the player's own row is found among them. The managers are plain local objects,
 * but the player's row depends on the account set in AccountData.
 */
#include "account/AccountData.h"
#include "account/AccountDataRecord.h"
#include "account/ClanRankings.h"
#include "data/ShippedData.h"
#include "support/WorldTest.h"
#include "wire/AccountRecords.h"

using namespace Tolvenmark;

namespace {

class ClanRankings : public WorldTest {
protected:
    ClanRankings() { LoadShippedTables(); }
};

TEST_F(ClanRankings, AClanRankingFindsThePlayerAndBelongsToOneLeague) {
    AccountData::Init();
    VAccountInfo account;
    account.m_nAccountUID = 7;
    AccountData::SetAccountInfo(account);
    const auto entry = [](int rank, int accountUID) {
        auto history = std::make_shared<VClanBattleHistory>();
        std::tie(history->m_nRank, history->m_nAccountUID) = std::pair(rank, accountUID);
        return history;
    };
    CBRankManager ranking;
    // The player is account 7, so the second row is his.
    ranking.Insert(true, 1, {entry(1, 3), entry(2, 7)});
    EXPECT_EQ(ranking.GetMyRank()->m_nRank, 2);
    // The other league's rows replace these, and he is not among them. The answer is then a record
    // with account -1, which callers can read without a null check.
    ranking.Insert(false, 1, {entry(1, 4)});
    EXPECT_EQ(ranking.GetMyRank()->m_nAccountUID, -1);
    EXPECT_EQ(ranking.GetRankList().size(), 1u);
}

// A new battle, or a grand prix set up again, with fewer entries or none yet: the old rows go.
TEST_F(ClanRankings, AWholeRankingReplacesTheOneBefore) {
    AccountData::Init();
    const auto entry = [](auto record, int rank, int accountUID) {
        std::tie(record->m_nRank, record->m_nAccountUID) = std::pair(rank, accountUID);
        return record;
    };
    const auto battle = [&](int rank, int uid) { return entry(std::make_shared<VClanBattleHistory>(), rank, uid); };
    const auto prix = [&](int rank, int uid) { return entry(std::make_shared<VCGPRank>(), rank, uid); };
    CBRankManager league;
    league.Insert(false, 1, {battle(1, 3), battle(2, 4), battle(3, 5)});
    league.Insert(false, 1, {battle(1, 6)});
    ASSERT_EQ(league.GetRankList().size(), 1u);
    EXPECT_EQ(league.GetRankList()[0]->m_nAccountUID, 6);
    // An empty list is a valid ranking and clears the rows, rather than meaning that nothing
    // changed.
    league.Insert(false, 1, {});
    EXPECT_TRUE(league.GetRankList().empty());

    CGPRankManager standings;
    standings.Insert({prix(1, 3), prix(2, 4)});
    standings.Insert({});
    EXPECT_TRUE(standings.GetRankList().empty());
}

}  // namespace
