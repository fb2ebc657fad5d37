/*
 * Checks how progress reported by the server turns into alarm dots, sorted lists and texts. The
 * tests feed missions, achievements, races, events and posts into AccountData or into the managers
 * it hands out, then read the lists back or ask GetAlarm for the dot. Some small lambdas do both
 * at once, so that a row of calls reads as a table of inputs and results. What one call stores is
 * still there for the next, and several expectations rely on that order.
 */
#include "account/AccountDataAffinity.h"
#include "account/AccountDataAlarms.h"
#include "account/AccountDataItems.h"
#include "account/AccountDataMissions.h"
#include "account/AccountDataModes.h"
#include "account/AccountDataServices.h"
#include "account/AccountDataShop.h"
#include "account/AccountFixture.h"
#include "account/EventManager.h"
#include "account/GrowthPackage.h"
#include "account/PostManager.h"
#include "data/DictMission.h"
#include "data/DictReward.h"
#include "wire/AffinityRecords.h"
#include "wire/ModeRecords.h"

using namespace Tolvenmark;

namespace {

using AccountProgress = AccountTest;

TEST_F(AccountProgress, ATabStaysLitWhileAnyOfItsDotsIs) {
    Listen(BroadCaster::OnChangeAlarm, "dot");
    AccountData::SetAlarm(EAlarmType::Mission, true);
    // The dot itself is announced first, then the tab that contains it.
    EXPECT_THAT(Heard(), ElementsAre("dot 1", "dot 100"));
    AccountData::SetAlarm(EAlarmType::Post, true);
    AccountData::SetAlarm(EAlarmType::Mission, false);
    // Post still holds the tab up after Mission has gone out.
    EXPECT_TRUE(AccountData::GetAlarm(EAlarmType::Main_Office));

    // The record speaks for all the dots it covers. Post, which it leaves unset, goes out as well,
    // or the office tab would still be lit.
    AccountData::Insert(*Make<VAlarmInfo>(&VAlarmInfo::m_bAffinity, true, &VAlarmInfo::m_bClanAchieve, true));
    EXPECT_FALSE(AccountData::GetAlarm(EAlarmType::Main_Office));  // affinity is not open at level 1
    EXPECT_TRUE(AccountData::GetAlarm(EAlarmType::Main_Clan));

    account.m_sAccountLv = 8;
    LogIn();
    // Throws away what was raised up to and including the login, so that only the check itself is
    // heard next.
    Heard();
    AccountData::CheckNewContentOpen();
    EXPECT_THAT(Heard(), ElementsAre("dot 200", "dot 202", "dot 204", "dot 201"));
}

TEST_F(AccountProgress, AffinityCanKeepItsDotButNotLightIt) {
    LoadTables({{"xls.AffinityReward", "ID|AffinityStep|AffinityGoalValue;7|2|100"}});
    account.m_sAccountLv = 9;
    LogIn();
    // Stores the character at the step the table describes and returns the dot. Step 2 asks for
    // 100, so 100 is enough for the reward and 99 is not.
    const auto dotAt = [](int value) {
        using Npc = VAffinityCharacterInfo;
        AccountData::SetAffinityInfo(
            *Make<Npc>(&Npc::m_sCharacterID, 7, &Npc::m_sAffinityStep, 2, &Npc::m_nCurValue, value));
        return AccountData::GetAlarm(EAlarmType::Affinity);
    };
    EXPECT_FALSE(dotAt(100));
    // Reaching the goal did not light the dot, so it is lit by hand here. From then on a reached
    // goal keeps it, and falling short puts it out.
    AccountData::SetAlarm(EAlarmType::Affinity, true);
    EXPECT_TRUE(dotAt(100));
    EXPECT_FALSE(dotAt(99));
    // Four records came for the same character, and each took the place of the one before.
    EXPECT_EQ(AccountData::AffinityList().size(), 1u);
}

TEST_F(AccountProgress, MissionsLightTheirDotWhileARewardWaits) {
    LoadTables({{"xls.MissionWeekly", "MissionID|Condition1|Condition2;1|2|5"},
                {"xls.MissionCountReward", "CompleteCount;3"}});
    // Two rewards can light the dot: the mission's own, at a value of 5 while it is not taken, and
    // the one for 3 completed missions.
    const auto dot = [](int value, bool taken, int completed) {
        AccountData::Insert({Make<VMissionInfo>(&VMissionInfo::m_sMissionID, 1, &VMissionInfo::m_nCurValue, value,
                                                &VMissionInfo::m_bReward, taken)},
                            *Make<VMissionCountInfo>(&VMissionCountInfo::m_byTotWeeklyCompleteCnt, completed));
        return AccountData::GetAlarm(EAlarmType::MissionAndAchieve);
    };
    EXPECT_FALSE(dot(4, false, 0));
    EXPECT_TRUE(dot(5, false, 0));
    EXPECT_FALSE(dot(5, true, 2));
    // The mission's reward is taken, so the dot now comes from the third completion alone.
    // Recording the receipt for 3 puts it out.
    EXPECT_TRUE(dot(5, true, 3));
    AccountData::SetReceiptCnt(false, 3);
    EXPECT_FALSE(AccountData::GetAlarm(EAlarmType::Main_Office));
}

TEST_F(AccountProgress, GrowthAchievementsCountOnlyOnceThePackageIsBought) {
    LoadTables({{"xls.Achieve",
                 "MissionID|MissionType|Condition1|Step|ItemType1|ItemID1|ItemCount1|ItemType2|ItemID2|ItemCount2;1|38|"
                 "5|1|52|-1|900|53|-1|40;1|38|9|2|53|-1|60|53|-1|7"},
                {"xls.Charge", "ProductID|PayBlue|ProductType;ChargeBlue_7|300|2"}});
    const auto dot = [](int value, int rewardStep) {
        AccountData::SetAchievements({Make<VAchieveInfo>(&VAchieveInfo::m_sAchieveID, 1, &VAchieveInfo::m_nCurValue,
                                                         value, &VAchieveInfo::m_byRewardStep, rewardStep)},
                                     1, 0, 1);
        return AccountData::GetAlarm(EAlarmType::Achieve);
    };
    // The product pays 300 itself, and each step adds its first item of type 53: 40 from the first
    // step and 60 from the second, 400 in all. The 900 is of another type, and the 7 comes second
    // in its row.
    EXPECT_EQ(GrowthPackage::GetTotalBlue("ChargeBlue_7"), 400);
    EXPECT_THAT(GrowthPackage::GetShowProducts(), ElementsAre(TypeGrowthProduct::GrowthPack1));
    // The value of 5 meets the first step, but the package is not bought yet. The same input
    // lights the dot after the purchase.
    EXPECT_FALSE(dot(5, 1));

    AccountData::BuyGrowthPackage("ChargeBlue_7");
    EXPECT_THAT(GrowthPackage::GetShowProducts(), IsEmpty());
    EXPECT_TRUE(dot(5, 1));
    // The second step asks for 9, so 5 is too little. With the reward step at 3 the last one has
    // been passed, and no reward is waiting even at 9.
    EXPECT_FALSE(dot(5, 2));
    EXPECT_FALSE(dot(9, 3));
    // Relies on the record stored by the call just before, whose reward step of 3 lies beyond the
    // step asked about.
    EXPECT_TRUE(AccountData::isEndAchieve(*Data::Mission().GetAchieveInfo(1, 2)));
}

TEST_F(AccountProgress, ANoticeGivesWayToLaterProgressOnTheSameMission) {
    const auto notice = [](int id, int value) {
        return Make<VMissionProgressInfo>(&VMissionProgressInfo::m_sMssionID, id, &VMissionProgressInfo::m_nValue,
                                          value);
    };
    AccountData::SetProgressMissionInfo(
        {{2, {notice(1, 3), notice(2, 8), notice(1, 4), notice(2, 7)}}, {3, {notice(1, 9)}}});
    std::vector<int> values;
    for (const auto& [kind, entry] : AccountData::ProgressMissionList()) values.push_back(entry->m_nValue);
    // For mission 1 the 4 is progress over the 3, which is dropped while the 4 joins at the end,
    // behind the 8. For mission 2 the 7 is no progress over the 8, so both stay. The 9 has the
    // same id but another kind and displaces nothing.
    EXPECT_THAT(values, ElementsAre(8, 4, 7, 9));
}

TEST_F(AccountProgress, DescribesAMissionWithTheNameOfItsTrackOrGrade) {
    VDictMissionInfo row;
    row.m_strDesc.Set("_1_x_2_");
    row.m_nCondition2 = 7;
    // Both conditions fill the placeholders, and the type decides how the first one reads: as the
    // name of track 2, as a grade, or as the plain number for type 36.
    for (auto [type, condition, text, category] : {std::tuple{3, 2, "[R] Harbour x7", "Race"},
                                                   {25, 3, "B+x7", "CarGroupByGrade"},
                                                   {23, 1, "Fx7", ""},
                                                   {36, 3, "3x7", "Shop"}}) {
        row.m_byMissionType = type;
        row.m_nCondition1 = condition;
        EXPECT_EQ(AccountData::GetDetailMisson(&row), text);
        EXPECT_EQ(AccountData::GetMissionIconName(row), category);
    }
}

TEST_F(AccountProgress, GrandPrixRowsOfOneAccountAreMergedAndRankedAnew) {
    const auto row = [](int uid, int points) {
        return Make<VGPRank>(&VGPRank::m_nAccountUID, uid, &VGPRank::m_nGetPoint, points, &VGPRank::m_byRaceCnt, 1,
                             &VGPRank::m_byRank, 9);
    };
    // No account occurs twice here, so the rows come back as they are. The rank of 9 given to each
    // row shows whether ranks were assigned anew.
    EXPECT_THAT(Each(AccountData::GetDuplicateGPRank({row(1, 5), row(2, 8)}), &VGPRank::m_byRank), ElementsAre(9, 9));

    // Account 1 adds 5 and 4 to 9 points over two races and so passes account 2 with 8, although
    // that one was listed first.
    const RecordList<VGPRank> merged = AccountData::GetDuplicateGPRank({row(2, 8), row(1, 5), row(1, 4)});
    EXPECT_THAT(Each(merged, &VGPRank::m_nGetPoint), ElementsAre(9, 8));
    EXPECT_THAT(Each(merged, &VGPRank::m_byRaceCnt), ElementsAre(2, 1));
    EXPECT_THAT(Each(merged, &VGPRank::m_byRank), ElementsAre(1, 2));
}

TEST_F(AccountProgress, ListsOwnAndPremiumGrandPrixFirstAndUnpaidRewardsFirst) {
    const auto race = [](int uid, int age, bool premium = false) {
        return Make<VGPInfo>(&VGPInfo::m_nGPUID, uid, &VGPInfo::m_nPastTime, age, &VGPInfo::m_bPremium, premium);
    };
    const auto listed = [](bool finished) { return Each(AccountData::GetSortedGPList(finished), &VGPInfo::m_nGPUID); };
    AccountData::Insert(*race(5, 0), {race(1, 10), race(5, 0), race(2, 20), race(3, 1, true)}, {});
    // Race 5 is the account's own and is listed once although it was handed over twice. The
    // premium race follows, then the others with the oldest first.
    EXPECT_THAT(listed(false), ElementsAre(5, 3, 2, 1));

    AccountData::Insert({race(6, 20), race(7, 10), race(8, 30)}, {Make<VGPReward>(&VGPReward::m_nGPUID, 8)});
    // Finished races run the other way, newest first, except that 8 leads while its reward waits,
    // in spite of being the oldest.
    EXPECT_THAT(listed(true), ElementsAre(8, 7, 6));
    EXPECT_EQ(AccountData::GPRewardCount(), 1);
    AccountData::ReceiveGPReward(8);
    // Receiving the same reward twice must not take the count below 0.
    AccountData::ReceiveGPReward(8);
    EXPECT_THAT(listed(true), ElementsAre(7, 6, 8));
    EXPECT_EQ(AccountData::GPRewardCount(), 0);
}

TEST_F(AccountProgress, AnEventShowsItsOpenStepAndLastsUntilItIsLeftOut) {
    // Each step's goal is ten times its number, so a value of 15 reaches step 1 but not step 2.
    const auto step = [](int number, int value) {
        return Make<VEventInfo>(&VEventInfo::m_sGroupID, 3, &VEventInfo::m_byStep, number, &VEventInfo::m_nGoalValue,
                                number * 10, &VEventInfo::m_nCurValue, value, &VEventInfo::m_fRemainFinish, 10.2f);
    };
    EventManager& events = AccountData::EventMgr();
    events.Insert({step(1, 15), step(2, 15), step(3, 15)});
    events.Insert({Make<VEventDoubleInfo>(&VEventDoubleInfo::m_byEventDoubleType, 1)});
    const auto event = events.GetList().front();
    // Step 2 is shown although the reward of step 1 is still waiting. That reward is what lights
    // the dot, until it is received.
    EXPECT_EQ(event->GetAccountEvent()->m_byStep, 2);
    EXPECT_TRUE(AccountData::GetAlarm(EAlarmType::Event));
    events.ReceiveReward(3, 0, 1);
    EXPECT_FALSE(AccountData::GetAlarm(EAlarmType::Event));

    World::Step(11);
    // The time left stops at 0, and the event stays in the list after it has run out.
    EXPECT_EQ(events.GetRemainFin(*event), 0);
    events.Insert({step(2, 30), step(3, 30)});
    // The 10.2 seconds are rounded up. The event was fetched before this insert, so the new steps
    // must reach the same object and not a replacement.
    EXPECT_EQ(events.GetRemainFin(*event), 11);
    // With 30 both remaining goals are reached, so the last step is shown.
    EXPECT_EQ(event->GetAccountEvent()->m_byStep, 3);

    // An empty list of steps ends the events made of steps. The double event came through another
    // overload and stays.
    events.Insert(EventManager::Steps());
    EXPECT_THAT(Each(events.GetList(), &VEventInfoClient::m_nUID), ElementsAre(1));
    EXPECT_FALSE(AccountData::GetAlarm(EAlarmType::Event));
}

TEST_F(AccountProgress, TheMailboxPutsNewBatchesFirstAndDropsWhatExpires) {
    const auto summary = [](int uid, int minutes) {
        return Make<VPostMainInfo>(&VPostMainInfo::m_nPostUID, uid, &VPostMainInfo::m_nRemainTime, minutes);
    };
    PostManager& mail = AccountData::PostMgr();
    mail.Insert({summary(5, 10), summary(4, 2)});
    mail.Insert({summary(7, 2), summary(5, 10)});
    mail.Insert(*Make<VPostInfo>(&VPostInfo::m_nPostUID, 4));
    // The second batch goes to the front, and post 5, which is in both, appears once.
    EXPECT_THAT(mail.GetUIDList(), ElementsAre(7, 5, 4));
    EXPECT_TRUE(AccountData::GetAlarm(EAlarmType::Post));

    World::Step(60);
    // Asked before the list is read: post 7 has run out by now but still gives the highest uid.
    // Once the list has been read and 5 removed, none is left.
    EXPECT_EQ(mail.GetMaxPostUID(), 7);
    EXPECT_THAT(mail.GetUIDList(), ElementsAre(5));
    // A post counts one minute less than the server gives it: 600 seconds less the 60 that passed
    // less that minute makes 480. The posts of two minutes are therefore at 0 already.
    EXPECT_EQ(mail.GetRemainSec(*mail.GetList().front()), 480);
    EXPECT_EQ(mail.GetPost(4), nullptr);
    mail.RemovePost(5);
    EXPECT_EQ(mail.GetMaxPostUID(), -1);
}

// After a reading of the account the server may have paid out and deleted a post that is still held, which a list of
// newer posts alone would never drop.
TEST_F(AccountProgress, TheWholeMailboxAfterAReadingTakesThePlaceOfWhatIsHeld) {
    const auto summary = [](int uid) {
        return Make<VPostMainInfo>(&VPostMainInfo::m_nPostUID, uid, &VPostMainInfo::m_nRemainTime, 10);
    };
    PostManager& mail = AccountData::PostMgr();
    mail.Insert({summary(7), summary(5)});
    mail.Insert(*Make<VPostInfo>(&VPostInfo::m_nPostUID, 5));

    mail.AskWholeListNext();
    EXPECT_EQ(mail.GetMaxPostUID(), -1) << "the whole list is asked for";
    EXPECT_THAT(mail.GetUIDList(), ElementsAre(7, 5)) << "what is shown stays until it comes";
    // As an ordinary list this would add nothing and leave 5 in place. After the request it
    // replaces everything, including the full text held for 5.
    mail.Insert({summary(7)});
    EXPECT_THAT(mail.GetUIDList(), ElementsAre(7));
    EXPECT_EQ(mail.GetPost(5), nullptr);
    mail.Insert({summary(9)});
    EXPECT_THAT(mail.GetUIDList(), ElementsAre(9, 7)) << "later lists add to it again";
    EXPECT_EQ(mail.GetMaxPostUID(), 9);

    // The request holds for one list only and has to be repeated. An empty answer then clears the
    // mailbox and its dot.
    mail.AskWholeListNext();
    mail.Insert(PostManager::Summaries{});
    EXPECT_THAT(mail.GetUIDList(), IsEmpty());
    EXPECT_FALSE(AccountData::GetAlarm(EAlarmType::Post));
}

TEST_F(AccountProgress, APostsKindDecidesHowItsOwnTextIsUsed) {
    VDictPostInfo row;
    row.m_strContent.Set("_1_/_2_");
    // Kind 1 shows the post's own text, and kind 2 splits it at the comma to fill both
    // placeholders. Kind 13 puts it into the first one whole, and kind 7 ignores it in favour of
    // the row.
    for (auto [kind, own, shown] : {std::tuple{1, "Hi", "Hi"},
                                    {4, "", "_1_/_2_"},
                                    {2, "3,12", "3/12"},
                                    {13, "3,12", "3,12/_2_"},
                                    {7, "Hi", "_1_/_2_"},
                                    {14, "Hi", ""}})
        EXPECT_EQ(PostManager::GetPostContent(
                      *Make<VPostInfo>(&VPostInfo::m_byPostTitle, kind, &VPostInfo::m_strPostContent, own), row),
                  shown);
}

}  // namespace
