/*
 * Checks the ranking page and the page of rank rewards against records made up in the test.
 * Entries go into the shared rank manager first, and then a page is added, set to a track or
 * ranking and given time to build its list before rows are read or tapped. Some tests load other
 * languages to check how places are worded, and load the default texts again at the end.
 */
#include "account/AccountDataDaily.h"
#include "account/AccountDataRanks.h"
#include "account/RaceRankManager.h"
#include "data/ShippedData.h"
#include "lists/UIList.h"
#include "modes/PageRank.h"
#include "modes/PageRankReward.h"
#include "modes/PageSelectCar.h"
#include "ui/AccountPageTest.h"
#include "ui/widgets/TextFit.h"

using namespace Tolvenmark;

class RankPages : public AccountPageTest {
protected:
    static constexpr int16_t TrackID = 2;

    RankPages() {
        VDailyInitInfo today;
        today.m_sEventTrackID = TrackID;
        today.m_byEventTrackLv = 2;
        today.m_nInitRemainTime = 5000;
        AccountData::SetDailyInfo(today);
    }

    /// The player is second. Only odd ranks have a replay.
    static std::shared_ptr<VRaceRank> Entry(int rank) {
        // The values follow from the rank, so expectations can be worked out: rank 2 drives 102
        // seconds, shown as 01:42.00. Last event ranks are chosen for the arrows: 13 to 1 is up
        // 12, 1 to 3 is down 2, 0 counts as new, and an unchanged rank gets no mark.
        const auto entry =
            Make<VRaceRank>(&VRaceRank::m_nRank, rank, &VRaceRank::m_nAccountUID, 75 + rank, &VRaceRank::m_strNick,
                            fmt::format("Driver {}", rank), &VRaceRank::m_sTrackID, TrackID, &VRaceRank::m_byTrackLv, 2,
                            &VRaceRank::m_fRecordeSec, 100 + rank, &VRaceRank::m_bGhostReplay, rank % 2,
                            &VRaceRank::m_strNationCode, "KR", &VRaceRank::m_nLastEventRank,
                            rank == 1   ? 13
                            : rank == 3 ? 1
                            : rank == 4 ? 0
                                        : rank);
        entry->m_vCarIDColor.m_sCarID = static_cast<int16_t>(4 + rank);
        return entry;
    }

    // The entries must be in the manager before the page is set. Twenty of the 50 ranks are
    // inserted, so more can be added to the same ranking later.
    static Ref<PageRank> OpenRanking() {
        RecordList<VRaceRank> entries;
        for (int rank = 1; rank <= 20; ++rank) entries.push_back(Entry(rank));
        AccountData::RaceRankMgr().Insert(TrackID, ETrackDifficulty::Night, false, entries, Entry(2), 50, 1);
        const auto page = PageMgr::Add<PageRank>();
        page->Set(TrackID, ETrackDifficulty::Night, false, false);
        StepSeconds(2);
        return page;
    }

    // The id is the rank itself on the ranking page, but a row number from 0 on the reward page.
    static Ref<UIElt> Row(Ref<Page> page, int id) {
        return page->Owner()->Find("Board/ScrollRect/Content")->GetComponent<UIList>()->GetElt(id);
    }

    // Tapping a row opens the balloon that holds the race button. If no car selection follows,
    // back is pressed so another row can be tried. On success that page stays open, so a
    // successful call has to come last in a test.
    static bool RaceRow(Ref<Page> page, int rank) {
        Tap(CentreOf(Row(page, rank)->Owner()));
        StepSeconds(0.6f);
        SaveShot("ranking-balloon");
        TapOn(page, "TalkBalloon/BtnRace");
        StepSeconds(0.6f);
        if (Page::Obj<PageSelectCar>()) return true;
        PressBack();
        StepSeconds(0.6f);
        return false;
    }
};

TEST_F(RankPages, ShowTheEntriesAndHowTheyMovedInTheEvent) {
    const auto page = OpenRanking();
    Inspect(page, "ranking");
    EXPECT_EQ(Read(page, "Board/MyRank"), "My rank  2|01:42.00");
    EXPECT_EQ(Read(page, "TalkBalloon"), "");
    for (const auto& [rank, head] : {std::pair{1, "1|▲ 12"}, {2, "2"}, {3, "3|▼  2"}, {4, "4|NEW"}})
        EXPECT_EQ(Read(Row(page, rank), "Head"), head);

    TapOn(page, "Board/ChooseTrack");
    StepSeconds(2);
    Inspect(page, "ranking-tracks");
}

TEST_F(RankPages, KeepTheirPlaceForAnotherPageButNotForAnotherRanking) {
    const auto page = OpenRanking();
    const auto list = page->Owner()->Find("Board/ScrollRect/Content")->GetComponent<UIList>();
    list->Scroll(500.f, true);
    // Adding ranks 21 to 25 to the Night ranking on show extends the list from 20 to 25 rows and
    // keeps the scroll at 500. Switching to Day is another ranking, so the list starts over with 5
    // rows at the top.
    for (const auto [diff, first, rows, scrolled] :
         {std::tuple{ETrackDifficulty::Night, 21, 25, 500}, {ETrackDifficulty::Day, 1, 5, 0}}) {
        RecordList<VRaceRank> entries;
        for (int rank = first; rank < first + 5; ++rank) entries.push_back(Entry(rank));
        AccountData::RaceRankMgr().Insert(TrackID, diff, false, entries, Entry(2), 25, first);
        page->Set(TrackID, diff, false, false);
        StepSeconds(1.5f);
        EXPECT_EQ(std::ssize(list->GetEltList()), rows);
        EXPECT_NEAR(list->GetRect()->AnchoredPosition().y, scrolled, 1);
    }
}

TEST_F(RankPages, RaceOnlyAReplayAtADifficultyThatIsOpenOnTheShownTrack) {
    const auto page = OpenRanking();
    EXPECT_FALSE(RaceRow(page, 1));
    // Row 1 has a replay but was refused while the difficulty was closed. Opening it and logging
    // in again leaves the replay to decide: row 4 has none, row 1 does.
    account.m_dictRaceTrackInfo[TrackID] = 1;
    LogIn();
    EXPECT_FALSE(RaceRow(page, 4));
    EXPECT_TRUE(RaceRow(page, 1));
}

TEST_F(RankPages, WriteLongerRanksSmaller) {
    const auto line = Spawn("Line: {+Text: {}, +TextFit: {}}")->GetComponent<TextFit>();
    const auto record = Spawn("Time: {+Text: {}, +TextFit: {}}")->GetComponent<TextFit>();
    // The size does not follow the number of figures alone: 100 is written at 25 and 101 already
    // at 24.
    for (const auto [rank, size] : {std::pair{1, 28}, {100, 25}, {101, 24}, {1000, 23}, {10000, 22}}) {
        PageRank::SetMyRank(Entry(rank).get(), line, record, nullptr, -1);
        EXPECT_THAT(line->GetText(), testing::HasSubstr(fmt::format("<size={}>{}<", size, rank)));
    }
    // The same two texts still hold the last driver's rank and time, so a missing entry must
    // overwrite both.
    PageRank::SetMyRank(nullptr, line, record, nullptr, -1);
    EXPECT_THAT(line->GetText(), testing::HasSubstr("Unranked"));
    EXPECT_EQ(record->GetText(), "");
}

TEST_F(RankPages, MarkThePlayerInExactlyOneRewardTier) {
    // Rank 7 falls into row 2, places 4 to 10. Rank 201 and rank 0, which means unranked, share
    // the last row, so the text has to tell them apart.
    for (const auto& [rank, tier, mark] : {std::tuple{7, 2, "You|7"}, {201, 5, "You|201"}, {0, 5, "You|Unranked"}}) {
        AccountData::RaceRankMgr().SetMyRank(Entry(rank));
        const auto page = PageMgr::Add<PageRankReward>();
        page->Set(false);
        StepSeconds(1.5f);
        Inspect(page, fmt::format("rank-rewards-{}", rank));
        for (int row = 0; row < 6; ++row) EXPECT_EQ(Read(Row(page, row), "MyRank"), row == tier ? mark : "") << rank;
        EXPECT_EQ(Read(Row(page, 2), "Head"), "4~10");
        DestroyImmediate(page->Owner());
    }
}

TEST_F(RankPages, NameATiersPlacesAsEachLanguageCountsThem) {
    AccountData::RaceRankMgr().SetMyRank(Entry(7));
    for (const auto& [language, first, range] : {std::tuple{NatCode::English, "1", "4~10"},
                                                 {NatCode::Korean, "1위", "4~10위"},
                                                 {NatCode::Japanese, "1位", "4~10位"},
                                                 {NatCode::Chinese, "第1名", "第4~10名"},
                                                 {NatCode::Germany, "1.", "4.–10."}}) {
        LoadShippedTexts(language);
        const auto page = PageMgr::Add<PageRankReward>();
        page->Set(false);
        StepSeconds(1.5f);
        EXPECT_EQ(Read(Row(page, 0), "Head"), first) << EnumName(language);
        EXPECT_EQ(Read(Row(page, 2), "Head"), range) << EnumName(language);
        EXPECT_EQ(Read(Row(page, 2), "MyRank/Text"), STR::Get("UI_0120", 7)) << EnumName(language);
        DestroyImmediate(page->Owner());
    }
    LoadShippedTexts();
}

TEST_F(RankPages, FitFourFigurePlacesWithTheirLanguagesWords) {
    for (const NatCode language : {NatCode::Korean, NatCode::Japanese, NatCode::Chinese, NatCode::Germany}) {
        LoadShippedTexts(language);
        RecordList<VRaceRank> entries;
        for (int rank = 9995; rank <= 9999; ++rank) entries.push_back(Entry(rank));
        // The list starts at rank 9995 with nothing loaded before it, and rows are still found by
        // rank.
        AccountData::RaceRankMgr().Insert(TrackID, ETrackDifficulty::Night, false, entries, Entry(2), 9999, 9995);
        const auto page = PageMgr::Add<PageRank>();
        page->Set(TrackID, ETrackDifficulty::Night, false, false);
        StepSeconds(2);
        Inspect(page, "ranking-far-" + EnumName(language));
        EXPECT_THAT(Read(Row(page, 9995), "Head"), testing::HasSubstr("9995")) << EnumName(language);
        DestroyImmediate(page->Owner());
    }
    LoadShippedTexts();
}

TEST_F(RankPages, LeaveTheTrackBadgeEmptyForATrackThatTheTablesLack) {
    constexpr int16_t unknownTrack = 9999;  // as a server's record may name
    const auto page = PageMgr::Add<PageRank>();
    page->Set(unknownTrack, ETrackDifficulty::Night, false, false);
    StepSeconds(2);
    // The page has to stay open despite the unknown track, or the empty badge would prove nothing.
    ASSERT_TRUE(Page::Obj<PageRank>());
    EXPECT_EQ(Read(page, "Board/TrackInfo"), "");
}
