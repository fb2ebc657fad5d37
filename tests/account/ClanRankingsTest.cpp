#include "account/AccountData.h"
#include "account/ClanRankings.h"
#include "data/ShippedData.h"
#include "support/WorldTest.h"
#include "wire/AccountRecords.h"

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
    ranking.Insert(true, 1, {entry(1, 3), entry(2, 7)});
    EXPECT_EQ(ranking.GetMyRank()->m_nRank, 2);
    ranking.Insert(false, 1, {entry(1, 4)});
    EXPECT_EQ(ranking.GetMyRank()->m_nAccountUID, -1);
    EXPECT_EQ(ranking.GetRankList().size(), 1u);
}

}  // namespace
