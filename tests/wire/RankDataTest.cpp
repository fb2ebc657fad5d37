/*
 * Feeds pages of ranks into the cached ranking and checks which window remains, how far the list
 * shifted and where the next page above or below starts. Each table row inserts two pages into a
 * new ranking; the second test adds the player's own rank and a change of season.
 */
#include "wire/RankData.h"

namespace Tolvenmark {
namespace {

using Ranks = std::pair<int, int>;

// Both ends are included, so {1, 0} makes an empty page.
RecordList<VWGPRank> PageOf(Ranks ranks) {
    RecordList<VWGPRank> page;
    for (int rank = ranks.first; rank <= ranks.second; ++rank)
        page.emplace_back(std::make_shared<VWGPRank>())->m_nRank = rank;
    return page;
}

TEST(RankData, SlidesAWindowOfFortyOverTheRanking) {
    const struct {
        Ranks cached, page, window;
        int movedUp, startAbove, startBelow;
    } cases[] = {
        {{1, 0}, {21, 40}, {21, 40}, 0, 1, 41},    {{21, 40}, {1, 20}, {1, 40}, 20, -1, 41},
        {{1, 40}, {41, 60}, {21, 60}, -20, 1, 61}, {{21, 60}, {1, 20}, {1, 40}, 20, -1, 41},
        {{21, 40}, {42, 61}, {42, 61}, 0, 22, 62}, {{22, 41}, {1, 20}, {1, 20}, 0, -1, 21},
        {{21, 40}, {31, 50}, {21, 50}, 0, 1, 51},  {{81, 100}, {1, 0}, {81, 100}, 0, 61, -1},
    };
    // Pages that touch or overlap are joined and cut to 40 at the far end: 1-40 with 41-60 leaves
    // 21-60, a move of -20. A gap, as from 40 to 42, drops the old window. A start of -1 means
    // that nothing lies on that side.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::pair(c.cached, c.page)));
        RankData<VWGPRank> ranking;
        ranking.Insert(PageOf(c.cached), nullptr, 100, -1);
        const auto page = PageOf(c.page);
        ranking.Insert(page, nullptr, 100, -1);

        const auto& list = ranking.GetRankList();
        EXPECT_EQ(Ranks(list.front()->m_nRank, list.back()->m_nRank), c.window);
        EXPECT_EQ(std::ssize(list), c.window.second - c.window.first + 1);
        EXPECT_EQ(ranking.GetAppendTopCount(), c.movedUp);
        EXPECT_EQ(ranking.GetStartRank(true), c.startAbove);
        EXPECT_EQ(ranking.GetStartRank(false), c.startBelow);
        // Compares pointers, so where pages overlap the newer entry has to replace the older one.
        for (const auto& entry : page) EXPECT_EQ(ranking.GetRankInfo(entry->m_nRank), entry);
    }
}

TEST(RankData, PlacesThePlayerInTheWindowOfOneSeason) {
    WGPRankManager ranking;
    ranking.Insert(true, PageOf({21, 40}), PageOf({30, 30})[0], 100, -1);
    // Rank 30 in the window 21-40 lies at (30 - 21) / (40 - 21).
    EXPECT_FLOAT_EQ(ranking.GetMyRankPos(), 9.f / 19);
    ranking.SetMyRank(PageOf({50, 50})[0]);
    EXPECT_EQ(ranking.GetMyRankPos(), 0);

    // Rank 41 would continue the window, but the other season discards it, which leaves one entry.
    ranking.Insert(false, PageOf({41, 41}), PageOf({41, 41})[0], 100, -1);
    EXPECT_EQ(ranking.GetRankList().size(), 1u);
    EXPECT_EQ(ranking.GetMyRankPos(), 0) << "a window of one rank has no span to divide by";
}

}  // namespace
}  // namespace Tolvenmark
