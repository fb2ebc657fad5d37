/*
 * Feeds each table group a few handwritten lines and checks what its lookups answer, above all at
 * the edges: values out of range, gaps, repeated keys and unknown IDs. Every test first calls
 * LoadSmallTables, which replaces what Data holds, and then asks through Data's accessors. Tables
 * that a test does not name are empty, so each expectation follows from the lines written beside
 * it. Random picks are drawn many times and compared as a set.
 */
#include <gmock/gmock.h>

#include "data/DictAffinity.h"
#include "data/DictCar.h"
#include "data/DictCharge.h"
#include "data/DictClan.h"
#include "data/DictHelp.h"
#include "data/DictLoadingToolTip.h"
#include "data/DictMission.h"
#include "data/DictNation.h"
#include "data/DictReward.h"
#include "data/DictTalkBox.h"
#include "data/DictTrack.h"
#include "data/TableFixture.h"

using namespace Tolvenmark;
using testing::ElementsAre;

namespace {

// Collects the distinct results of a random pick, in ascending order because of the set. With ten
// equally likely results, the chance that 300 draws miss one is about 10 * 0.9^300, far below one
// in a billion.
template <class Draw>
auto Outcomes(Draw draw) {
    std::set<decltype(draw())> seen;
    for (int i = 0; i < 300; ++i) seen.insert(draw());
    return seen;
}

}  // namespace

// Race cars line up by grade and then by ID, whatever their order in the table: 3 to 10 with grade
// 2, then 1 and 2 with grade 8.
TEST(DictCar, PicksRivalsFromASliceOfTheGrades) {
    std::string cars = "ID|Grade|Usage_Race|Usage_Traffic;50|1|False|True";
    for (int id = 10; id >= 1; --id) cars += fmt::format(";{}|{}|True|False", id, id <= 2 ? 8 : 2);
    LoadSmallTables({{"xls.Car", cars}});

    const auto rivals = [](float ratio, int tracks) {
        return Outcomes([=] { return Data::Car().GetRandomCarID(false, ratio, tracks); });
    };
    // Ratio 0 draws from the first five places of that line, 0.9 from the last four and 3, past
    // the end, from the last alone. Zero tracks opens the whole line of ten. Car 50 serves traffic
    // only, so it turns up just when a traffic car is asked for.
    EXPECT_THAT(rivals(0, 4), ElementsAre(3, 4, 5, 6, 7));
    EXPECT_THAT(rivals(0.9f, 4), ElementsAre(1, 2, 9, 10));
    EXPECT_THAT(rivals(3, 4), ElementsAre(2));
    EXPECT_EQ(rivals(0.5f, 0).size(), 10u);
    EXPECT_EQ(Data::Car().GetRandomCarID(true, 0, 4), 50);
}

TEST(DictCar, PicksColours) {
    LoadSmallTables(
        {{"xls.Car", "ID|DefaultColorID;1|0;2|7"}, {"xls.CarColor", "ID|Traffic;1|False;2|False;3|False;9|True"}});
    const auto colours = [](int16_t car, bool traffic, int16_t avoid) {
        return Outcomes([=] { return Data::Car().GetRandomCarColorID(car, traffic, avoid); });
    };
    // The avoided colour drops out while others remain. Colour 9 is the only one for traffic, so
    // it is drawn although it is to be avoided. Car 2 has a default colour, which wins over the
    // avoided one and need not be listed in xls.CarColor.
    EXPECT_THAT(colours(1, false, 2), ElementsAre(1, 3));
    EXPECT_THAT(colours(1, true, 9), ElementsAre(9));
    EXPECT_THAT(colours(2, true, 7), ElementsAre(7));
}

// Level 7 finds the tracks that need level 5, and of those two the first in the table, 3. Track 4
// stands in the middle of the five tracks of type 1, and night lifts it a little above one half.
// Track 1 has another type and therefore stays at 0.
TEST(DictTrack, PlacesNormalTracksOnTheDifficultyCurve) {
    LoadSmallTables({{"xls.Track", "ID|Type|ReqLevel|Icon;1|2|1|;2|1|1|ClipField;3|1|5|B;4|1|5|C;5|1|9|D;6|1|20|E"}});
    const DictTrack& tracks = Data::Track();
    EXPECT_EQ(tracks.GetTrackInfoByLevel(0), nullptr);
    EXPECT_EQ(tracks.GetTrackInfoByLevel(7)->m_sID, 3);
    EXPECT_EQ(tracks.GetTrackRatio(4, ETrackDifficulty::Night), 0.5625f);
    EXPECT_EQ(tracks.GetTrackRatio(1, ETrackDifficulty::Day), 0);
    // Names are matched against the Icon column without regard to case. An empty name finds
    // nothing, even though track 1 has an empty icon.
    EXPECT_EQ(tracks.GetTrackInfoByName("clipFIELD")->m_sID, 2);
    EXPECT_EQ(tracks.GetTrackInfoByName(""), nullptr);
    // The last line of the table has icon E, so this entry is one that loading adds behind the
    // table's own.
    EXPECT_EQ(tracks.m_dicTrack.back().second.m_strIcon, "RandomTrack");
}

TEST(DictReward, ClampsPvPLevelsAndFillsMissingDays) {
    LoadSmallTables(
        {{"xls.PvPReward", "PvPLevel;2;3;8"},
         {"xls.Attend", "AttendDay|FirstItemType|FirstItemID|FirstItemCount;2|52|-1|20;1|52|-1|10;4|52|-1|40"}});
    // Levels outside the table move to its lowest or highest line, but a gap inside it, such as 6
    // between 3 and 8, has no reward.
    EXPECT_EQ(Data::Reward().GetPvPRewardInfo(-3)->m_sPvPLevel, 2);
    EXPECT_EQ(Data::Reward().GetPvPRewardInfo(35)->m_sPvPLevel, 8);
    EXPECT_EQ(Data::Reward().GetPvPRewardInfo(6), nullptr);

    std::vector<int> amounts;
    for (const VItemInfo& item : Data::Reward().GetAttendRewardList(/*isFirst*/ true)) amounts.push_back(item.m_nValue);
    // Three lines make a list of three days, sorted by day: 10 for day 1, 20 for day 2 and an
    // empty item for day 3, which has no line. Day 4 lies past that length, so its 40 does not
    // appear.
    EXPECT_THAT(amounts, ElementsAre(10, 20, 0));
}

TEST(DictMission, FindsStepsAndOrdersGoals) {
    LoadSmallTables({{"xls.MissionWeekly", "MissionID|Condition1|Condition2;12|3|20"},
                     {"xls.Achieve", "MissionID|Step|Condition1;7|1|10;7|3|30;7|2|20"},
                     {"xls.AchieveLv", "Level|Exp;1|100;3|300;2|200"},
                     {"xls.Event", "GroupID|MissionType|Step;4|1|1;4|1|2;4|2|1"}});
    const DictMission& missions = Data::Mission();
    // GetMissionInfo falls back to the last step, 3, when asked for step 5, while GetAchieveInfo
    // wants the exact step. The lines stand out of order on purpose: steps and levels go by their
    // numbers, so level 2 totals 100 + 200 = 300.
    EXPECT_EQ(missions.GetMissionInfo(EMission::Achieve, 7, 5)->m_nCondition1, 30);
    EXPECT_EQ(missions.GetAchieveInfo(7, 5), nullptr);
    EXPECT_EQ(missions.GetMissionInfo(EMission::ClanAchieve, 7, 1), nullptr);
    EXPECT_EQ(missions.GetAchieveTotalExp(2), 300);
    EXPECT_EQ(missions.GetMaxAchieveLevel(), 3);
    // Group 4 has two steps of type 1 and none of type 3, which gives 0, but a group that is not
    // in the table at all counts as having one step.
    EXPECT_THAT(
        (std::array{missions.GetMaxStepByID(4, 1), missions.GetMaxStepByID(4, 3), missions.GetMaxStepByID(9, 1)}),
        ElementsAre(2, 0, 1));

    const VDictMissionInfo& weekly = *missions.GetMissionInfo(EMission::WeeklyMission, 12);
    VMissionInfo progress;
    progress.m_nCurValue = 10;
    // The share of the goal still open, scaled to 10'000, plus the mission ID: 10 of 20 done gives
    // 5'000 + 12. A null progress counts as nothing done, hence 10'012.
    EXPECT_EQ(weekly.GetWeight(&progress), 5'012);
    EXPECT_EQ(weekly.GetWeight(nullptr), 10'012);
    EXPECT_EQ(weekly.getWeight(20, 20, true, false), 12);
    EXPECT_EQ(weekly.getWeight(20, 20, true, true), 100'012);
    EXPECT_EQ(missions.GetAchieveInfo(7, 1)->getWeight(4, 10, false, 1), 300'057);
    // An achievement does not take a plain VMissionInfo as its progress.
    EXPECT_THROW(missions.GetAchieveInfo(7, 1)->GetWeight(&progress), std::bad_cast);
}

TEST(DictCharge, FindsOnlyPlainProductsByAmount) {
    LoadSmallTables({{"xls.Charge", "ProductID|PayBlue|ProductType;growth|300|2;plain|60|0"},
                     {"xls.FixChargePack", "ProductGroupID|ProductID|ProductNum;1|a|1;2|a|2;1|b|3"}});
    // The search by amount passes over product type 2, so 300 finds nothing although a product
    // costs that much; the search by ID still finds it.
    EXPECT_EQ(Data::Charge().GetChargeInfo(300), nullptr);
    EXPECT_EQ(Data::Charge().GetChargeInfo(60)->m_strProductID, "plain");
    EXPECT_EQ(Data::Charge().GetChargeInfo("growth")->m_nPayBlue, 300);
    EXPECT_EQ(Data::Charge().GetFixChargeInfo(1)->size(), 2u);
    // Product a is in both groups with different numbers, so the lookup must match group and
    // product together.
    EXPECT_EQ(Data::Charge().GetFixChargeInfo(2, "a")->m_sProductNum, 2);
}

TEST(DictTalkBox, DecidesWhatStartsAndWhatMayBeSkipped) {
    LoadSmallTables({{"xls.Tutorial",
                      "ID|ActionType|Param1|Param2;"
                      "1|1|1|TagTutorialStart;1|13|0|;1|5|7|;1|6|2|;"  // bubble, talk, timed curtain
                      "2|1|1|TagTutorialStart;2|6|1|;"                 // a curtain that waits for a touch
                      "3|1|1|-1;3|13|0|;"                              // a bubble with nothing after it
                      "4|5|9|Anything"}});
    const DictTalkBox& talks = Data::Talks();
    const std::tuple<int16_t, bool, bool> groups[] = {
        {1, true, true}, {2, false, true}, {3, false, false}, {4, true, true}};
    for (const auto& [id, skippable, shows] : groups) {
        EXPECT_EQ(talks.GetTalkGroup(id)->m_bSkipableGroup, skippable) << id;
        EXPECT_EQ(talks.GetTalkGroup(id)->m_bExistCurtainOrTalk, shows) << id;
    }
    EXPECT_EQ(DictTalkBox::idTutorialRaceStart, 2);
    // Group 3 has -1 in place of a tag and so answers to any tag, which makes three groups here
    // and leaves it alone for TagOther. In the same way an empty filter matches group 4 whatever
    // its own text.
    EXPECT_EQ(talks.GetGroupsByFilter(ETalkStartType::ObjectEnable, "TagTutorialStart").size(), 3u);
    EXPECT_THAT(talks.GetGroupsByFilter(ETalkStartType::ObjectEnable, "TagOther"), ElementsAre(talks.GetTalkGroup(3)));
    EXPECT_THAT(talks.GetGroupsByFilter(ETalkStartType::DriftStart, ""), ElementsAre(talks.GetTalkGroup(4)));
}

TEST(DictAffinity, CountsBonusesPresentsAndUnlocks) {
    LoadSmallTables({{"xls.AffinityReward",
                      "ID|AffinityStep|AbilityType|AbilityValue|UnlockType|UnlockID;1|0|0|0|2|8;1|1|1|2|2|9;1|3|1|4|0|"
                      "0;2|1|1|8|0|0"},
                     {"xls.Talks", "ID|TalkTitle;8|Prologue"},
                     {"xls.AffinityPresent", "ID|AffinityValue;1|10"},
                     {"xls.AffinityPresentValue", "ID|PresentID|WorthCondition|WorthRate;1|1|2|1.5"}},
                    "UI_0473\tRead _1_\n");
    const DictAffinity& affinity = Data::Affinity();
    // Steps up to the one reached add up: at step 2 only the 2 of step 1 counts. Step -1 stands
    // for all steps, 2 + 4 = 6, and ID 2 at step 0 adds nothing of its 8.
    EXPECT_EQ(affinity.GetBaseStatVal(ECarBaseStatType::Speed, {{1, 2}}), 2);
    EXPECT_EQ(affinity.GetBaseStatVal(ECarBaseStatType::Speed, {{1, -1}, {2, 0}}), 6);
    // Present 1 is worth 10, times 1.5 where the first argument meets the WorthCondition of 2. An
    // unknown present is worth 0.
    EXPECT_EQ(affinity.GetAffinityIncreaseValue(2, 1), 15);
    EXPECT_EQ(affinity.GetAffinityIncreaseValue(1, 1), 10);
    EXPECT_EQ(affinity.GetAffinityIncreaseValue(1, 5), 0);

    const auto byStory = affinity.GetAffinityStoryUnlockNPCDic();
    ASSERT_EQ(byStory.size(), 1u);
    // Talk 9 is an unlock too but has no line in xls.Talks, and only talk 8 is listed.
    ASSERT_EQ(byStory.at(1).m_listEltInfo.size(), 1u);
    EXPECT_EQ(byStory.at(1).m_listEltInfo[0].GetUnlockMessage(), "Read Prologue");
}

TEST(DictHelp, IndexesByFirstAppearance) {
    LoadSmallTables({{"xls.HelpCategory",
                      "Type|Category|Section|Icon|TypeStr;2|5|1|Car|Cars;1|1|1|Basic|Basics;2|3|1|X|X;2|5|2|X|X"},
                     {"xls.Helps", "ID|Type|Category|Section;7|2|5|2;7|2|5|2;8|2|5|2"}});
    const DictHelp& help = Data::Help();
    EXPECT_THAT(help.GetAllTypes(), ElementsAre(EHelpType::Car, EHelpType::Common));
    // The first line of a type gives its label and icon, so the X of later lines is not used; the
    // icon name gets "Icon" put before it.
    EXPECT_EQ(help.GetTypeStr(EHelpType::Car) + help.GetTypeIcon(EHelpType::Car), "CarsIconCar");
    EXPECT_THAT(*help.GetCategorys(EHelpType::Car), ElementsAre(5, 3));
    EXPECT_THAT(*help.GetSections(EHelpType::Car, 5), ElementsAre(1, 2));
    EXPECT_EQ(help.GetSections(EHelpType::Car, 4), nullptr);
    // Three lines name this section, but help 7 stands there twice and is kept once.
    EXPECT_EQ(help.GetHelpGroup(EHelpType::Car, 5, 2)->m_listContents.size(), 2u);
}

TEST(DictLoadingToolTip, ShowsOnlyTipsOfTheLevelReached) {
    LoadSmallTables({{"xls.LoadingTooltip", "ID|ReqLevel|Tooltip;1|1|a;2|5|b;3|10|c"}});
    const auto tips = [](int16_t level) {
        return Outcomes([=] { return Data::LoadingToolTip().GetRandomLoadingTooltip(level); });
    };
    EXPECT_THAT(tips(5), ElementsAre("a", "b"));
    EXPECT_THAT(tips(10), ElementsAre("a", "b", "c"));
    EXPECT_THAT(tips(0), ElementsAre(""));
}

TEST(DictNation, FindsFlags) {
    LoadSmallTables({{"xls.Nation", "ID|Code;1|KR;13|CH"}});
    // Flags fill a 512 pixel sheet in rows from the top, with y counted from the bottom: ID 1 lies
    // at 512 - 24 = 488, ID 13 opens the second row at 464. An unknown code gets a fixed spare
    // cell. Dividing by 512 is exact in a float, so the pixels compare equal.
    for (const auto& [code, x, y] : {std::tuple{"KR", 0, 488}, {"CH", 0, 464}, {"??", 40, 32}}) {
        const Rect flag = Data::Nation().GetUVRect(code);
        EXPECT_THAT((std::array{flag.x * 512, flag.y * 512, flag.width * 512, flag.height * 512}),
                    ElementsAre(x, y, 40, 24));
    }
}

TEST(DictClan, SumsLevelsAndSearchesTheShopTabByTab) {
    LoadSmallTables({{"xls.ClanLv", "ClanLv|ClanExp;1|100;2|200;3|300;4|400"},
                     {"xls.ClanShop", "ShopType|ProductID;2|1;1|5;2|5"},
                     {"xls.ClanMatchScore", "Ranking|SGroupScore|AGroupScore;1|9|4"}});
    EXPECT_EQ(Data::Clan().GetClanTotalExp(3), 600);
    EXPECT_EQ(Data::Clan().GetMaxClanLevel(), 4);
    // Product 5 is on both tabs. Tab 2 appears first in the table, so it is searched first, even
    // though the line of tab 1 with product 5 comes earlier.
    EXPECT_EQ(Data::Clan().GetShopProductInfo(5)->m_byShopType, 2);
    EXPECT_EQ(Data::Clan().GetClanMatchScoreByRank(1, /*major*/ false), 4);
    EXPECT_EQ(Data::Clan().GetClanMatchScoreByRank(2, /*major*/ true), 0);
}
