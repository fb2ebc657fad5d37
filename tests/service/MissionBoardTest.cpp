/*
 * Checks the quest page against account records, the shipped tables or a test's own, and a
 * scripted server. Records go into AccountData, and the page's boards sort table rows, open
 * details and fill reward rows from them; later changes to AccountData reach the rows already on
 * show. The renewal times, the mission counts, the banner flag and the network client are shared
 * state, so a test sets what it needs before the step that reads it, and the network tests clear
 * the client at the end.
 */
#include "account/AccountData.h"
#include "account/AccountDataAlarms.h"
#include "account/AccountDataMissions.h"
#include "data/DictMission.h"
#include "data/RemainTime.h"
#include "data/ShippedData.h"
#include "engine/canvas/Image.h"
#include "lists/UIList.h"
#include "net/GameTransport.h"
#include "net/MissionRequests.h"
#include "net/ScriptedPeer.h"
#include "net/VNetClient.h"
#include "race/MissionAlarm.h"
#include "service/MissionAlarmChecker.h"
#include "service/missions/BaseMission.h"
#include "service/missions/MissionDetail.h"
#include "service/missions/MissionReceipt.h"
#include "service/missions/PageQuest.h"
#include "support/Kept.h"
#include "ui/AccountPageTest.h"
#include "wire/WireSamples.h"

using namespace Tolvenmark;

namespace {

using Missions = RecordList<VMissionInfo>;

// Of the shipped weekly table: 1 wants 15 races, 2 eight wins, 3 three races on track 2, 4 ten upgrades.
std::shared_ptr<VMissionInfo> Weekly(int16_t id, int32_t value, bool reward = false) {
    auto mission = Make<VMissionInfo>(&VMissionInfo::m_sMissionID, id, &VMissionInfo::m_nCurValue, value,
                                      &VMissionInfo::m_bReward, reward);
    // The flag is worked out from the loaded table, so the data must be loaded first: mission 1 at
    // 15 of 15 is complete, mission 2 at 4 of 8 is not. An id the table lacks makes at() throw.
    mission->bComplete = value >= DictMission::GetTargetValueOnMission(Data::Mission().m_dicMissionWeekly.at(id));
    return mission;
}

// The received value is compared with the CompleteCount of the reward rows and is no tally of
// rewards: with rewards at 3, 5 and 7, Counts(5, 3) means the one at 3 is taken, the one at 5 is
// due and the one at 7 is still ahead.
VMissionCountInfo Counts(uint8_t completed, uint8_t received) {
    VMissionCountInfo counts;
    counts.m_byWeeklyCompleteCnt = counts.m_byTotWeeklyCompleteCnt = completed;
    counts.m_byWeeklyReceiptCnt = received;
    return counts;
}

std::vector<int64_t> IdsOf(const BaseMission::Rows& rows) {
    std::vector<int64_t> ids;
    for (const auto* row : rows) ids.push_back(row->m_sMissionID);
    return ids;
}

class QuestPage : public AccountPageTest {
protected:
    /// What each reward row offers in its corner: its button, or why there is none.
    static std::string States(Ref<SceneObject> rows) {
        std::string states;
        for (const Ref<UIEltMissionReceipt> row : rows->GetComponentsInChildren<UIEltMissionReceipt>()) {
            // A hidden row adds nothing, so the string has one part for each row on show, such as
            // Taken|Take|Not yet.
            if (!row->Owner()->ActiveSelf()) continue;
            const Ref<SceneObject> take = row->Owner()->Find("Take");
            states += (states.empty() ? "" : "|") + Read(row, take->ActiveSelf() ? "Take" : "State");
        }
        return states;
    }

    /// With both renewals ahead, so that the count-down asks for nothing.
    Ref<PageQuest> Open() {
        RemainTime::Set(RemainTime::Type::DailyMissionRemainTime, 3600);
        RemainTime::Set(RemainTime::Type::WeeklyMissionRemainTime, 86400);
        const auto page = PageMgr::Add<PageQuest>();
        StepSeconds(1.5f);
        return page;
    }

    template <class Board>
    static Ref<Board> BoardOf(Ref<PageQuest> page, std::string_view name) {
        return page->Owner()->Find(fmt::format("Board/InnerBoard/{}", name))->GetComponent<Board>();
    }

    static BaseMission::Rows WeeklyRows() {
        BaseMission::Rows rows;
        // Pointers to the table's own rows, not copies, so they hold only as long as the table
        // does.
        for (const auto& [id, row] : Data::Mission().m_dicMissionWeekly) rows.push_back(&row);
        return rows;
    }
};

TEST_F(QuestPage, WeeklyMissionsToTakeComeFirstThenTheNearestAndTakenOnesLast) {
    // The records go in from 4 down to 1, so the order below cannot come from the input. Mission 1
    // is complete at 15 of 15, 2 stands at 4 of 8, 3 at 1 of 3, and 5 to 10 have no record and
    // count as nothing done; 4 is complete but taken, which puts it behind even those.
    AccountData::Insert(Missions{Weekly(4, 10, /*reward*/ true), Weekly(3, 1), Weekly(2, 4), Weekly(1, 15)},
                        Counts(2, 0));
    const auto page = Open();
    const auto board = BoardOf<WeeklyMission>(page, "WeeklyBoard");
    BaseMission::Rows rows = WeeklyRows();
    board->sortMission(rows);
    EXPECT_EQ(IdsOf(rows), (std::vector<int64_t>{1, 2, 3, 5, 6, 7, 8, 9, 10, 4})) << "ties fall to the id";
    // Expects sorted rows: the id is that of the leading row when its reward is due, and -1 when
    // it is not or when there are no rows.
    EXPECT_EQ(board->getCompleteID(rows), 1);

    // Its detail opened by itself, with the red button that takes the reward.
    const auto detail = board->Owner()->GetComponentInChildren<UIEltMissionDetail>(/*includeInactive*/ true);
    ASSERT_TRUE(detail->Model());
    EXPECT_EQ(detail->GetID(), 1);
    EXPECT_EQ(detail->Model()->GetMissionState(), EMissionState::Complete);
    EXPECT_EQ(detail->Owner()->Find("Inner/BtnState")->GetComponent<Image>()->GetColor(), Color::Rgb(0xd60000));

    // With 1 taken as well, 2 leads at half its goal, and nothing is due.
    AccountData::Insert(Missions{Weekly(1, 15, /*reward*/ true), Weekly(2, 4)}, Counts(1, 0));
    rows = WeeklyRows();
    board->sortMission(rows);
    EXPECT_EQ(rows.front()->m_sMissionID, 2);
    EXPECT_EQ(board->getCompleteID(rows), -1) << "the first is not complete";
    AccountData::Insert(Missions{}, Counts(0, 0));
    EXPECT_EQ(board->getCompleteID({}), -1);
}

TEST_F(QuestPage, TheTakeRewardButtonHoldsItsIconAndTextBetweenItsSlantedEnds) {
    AccountData::Insert(Missions{Weekly(1, 15)}, Counts(1, 0));
    const auto page = Open();
    const auto detail = BoardOf<WeeklyMission>(page, "WeeklyBoard")
                            ->Owner()
                            ->GetComponentInChildren<UIEltMissionDetail>(/*includeInactive*/ true);
    ASSERT_EQ(detail->Model()->GetMissionState(), EMissionState::Complete);
    // Each of the two ends loses half of its 5/8 at mid height, so 5/16 a side and 5/8 together: a
    // button 80 high leaves its width less 50 for the content.
    const auto button = detail->Owner()->Find("Inner/BtnState")->GetRect();
    const auto content = detail->Owner()->Find("Inner/BtnState/State")->GetRect();
    // A slanted end takes 5/8 of the height, so halfway up the plate is that much narrower than its box.
    EXPECT_LE(content->Width(), button->Width() - button->Height() * 5 / 8);
}

TEST_F(QuestPage, AnAchievementIsWeighedAtItsRewardStepAndAFinishedOneGoesLast) {
    // The reward step is the step whose reward comes next, so a value one past the last step marks
    // a finished achievement: 1 has five steps and stands at 6.
    const auto record = [](int16_t id, uint8_t rewardStep, int32_t value) {
        return Make<VAchieveInfo>(&VAchieveInfo::m_sAchieveID, id, &VAchieveInfo::m_byRewardStep, rewardStep,
                                  &VAchieveInfo::m_nCurValue, value);
    };
    // 1 has five steps and is finished; 2 has reached its first step; 4 stands below its first.
    AccountData::SetAchievements({record(1, 6, 5000), record(2, 1, 2), record(4, 1, 3)}, 1, 0, 1);
    AccountData::SetAlarm(EAlarmType::Mission, true);  // which opens the weekly board, and asks for nothing
    const auto page = Open();
    const auto board = BoardOf<Achievement>(page, "AchievementBoard");
    BaseMission::Rows rows;
    // Each achievement goes in by the row of its first step, in an order the sort must change.
    // Achievement 2 has its step reached and leads, 4 is still short of its own, and 1 goes last
    // although its 5000 is the largest value.
    for (const int16_t id : {1, 4, 2}) rows.push_back(Data::Mission().m_dicAchieve.at(id).front());
    board->sortMission(rows);
    EXPECT_EQ(IdsOf(rows), (std::vector<int64_t>{2, 4, 1}));
    EXPECT_EQ(board->getCompleteID(rows), 2);
    EXPECT_TRUE(AccountData::isEndAchieve(*Data::Mission().m_dicAchieve.at(1).back()));
}

TEST_F(QuestPage, AnAchievementAtAStepThatTheTableLacksIsListedAtItsFirst) {
    // 2 has steps from 1; a record of the server's at step 0 names none of them.
    std::vector<size_t> listed;
    // Step 1 gives the count to compare with; step 0 must then list just as many rows.
    for (const uint8_t rewardStep : {1, 0}) {
        AccountData::SetAchievements(
            {Make<VAchieveInfo>(&VAchieveInfo::m_sAchieveID, int16_t{2}, &VAchieveInfo::m_byRewardStep, rewardStep,
                                &VAchieveInfo::m_nCurValue, 2)},
            1, 0, 1);
        const auto page = Open();
        // No list arrives from a server here, so the test itself makes the call that brings up the
        // achievements.
        page->OnFirstAchieveReq();
        StepSeconds(1.5f);
        listed.push_back(BoardOf<Achievement>(page, "AchievementBoard")
                             ->Owner()
                             ->GetComponentsInChildren<UIEltAchievement>()
                             .size());
        PageMgr::Remove(page);
        StepSeconds(0.5f);
    }
    EXPECT_GT(listed[0], 0u);
    EXPECT_EQ(listed[1], listed[0]);
    errors.Take("eAchieveList_REQ");  // which the board asks for as it first shows, of no server here
    errors.Take("no server has been selected");
}

TEST(MissionDetails, TakeTheirStateFromTheRecordAndTheTable) {
    LoadShippedData();
    AccountData::Init();
    const VDictMissionInfo& races = Data::Mission().m_dicMissionWeekly.at(1);
    // A copy, so that changing its type leaves the loaded table as it was.
    VDictMissionInfo logins = Data::Mission().m_dicMissionWeekly.at(4);
    logins.m_byMissionType = static_cast<uint8_t>(EMissionType::ConnectDay);  // which leads nowhere
    // Against the 15 races of mission 1, the record alone moves the state: 15 is complete, 15 with
    // the reward taken is over, 3 is in progress, and so is a mission without a record. The logins
    // row is in progress too, but its type has nowhere to lead, so it has no icon.
    const struct {
        std::shared_ptr<VMissionInfo> record;
        const VDictMissionInfo* row;
        EMissionState state;
        std::string icon;
    } cases[] = {
        {Weekly(1, 15), &races, EMissionState::Complete, "Reward"},
        {Weekly(1, 15, true), &races, EMissionState::CompleteReceiptReward, ""},
        {Weekly(1, 3), &races, EMissionState::ProgressWithMove, "Race"},
        {nullptr, &races, EMissionState::ProgressWithMove, "Race"},
        {Weekly(4, 3), &logins, EMissionState::ProgressWithoutMove, ""},
    };
    for (const auto& each : cases) {
        AccountData::Insert(each.record ? Missions{each.record} : Missions{}, Counts(0, 0));
        WeeklyMissionDetail detail(each.row);
        // The state is worked out here from the record AccountData holds at that moment, so the
        // record goes in first.
        detail.SetState();
        EXPECT_EQ(detail.GetMissionState(), each.state) << each.row->m_sMissionID;
        EXPECT_EQ(detail.GetIconNameByState(), each.icon) << each.row->m_sMissionID;
    }
    // A detail without a row still answers, with a goal of 9999 and no rewards.
    WeeklyMissionDetail none(nullptr);
    EXPECT_EQ(none.GetTargetValue(), 9999);
    EXPECT_TRUE(none.GetRewardItems().empty());
}

// A German reader groups thousands with a point: the progress and the goal of the last step of Prize Money, on the
// detail and on the achievement's row, where a goal of 100 or more is a share.
TEST_F(QuestPage, WritesAnAchievementsCountsAsTheLanguageGroupsThem) {
    constexpr int16_t PrizeMoney = 6;
    const Kept<NatCode> language{Languages::curNatCode};
    Languages::curNatCode = NatCode::Germany;
    AccountData::SetAchievements(
        {Make<VAchieveInfo>(&VAchieveInfo::m_sAchieveID, PrizeMoney, &VAchieveInfo::m_byRewardStep, uint8_t{4},
                            &VAchieveInfo::m_nCurValue, 1999999)},
        1, 0, 1);
    const VDictMissionInfo* last = Data::Mission().m_dicAchieve.at(PrizeMoney).back();
    AchieveDetail detail(last);
    detail.SetState();
    EXPECT_EQ(detail.GetProgressByState(), "1.999.999/2.000.000");
    EXPECT_THAT(detail.GetMissionDetail(), testing::HasSubstr(" 2.000.000 "));

    // Below 100 the row counts; from there it gives the share, with the space that German puts before the sign.
    const auto page = Open();
    page->OnFirstAchieveReq();
    StepSeconds(1.5f);
    const auto rows =
        BoardOf<Achievement>(page, "AchievementBoard")->Owner()->GetComponentsInChildren<UIEltAchievement>();
    const auto row = std::find_if(rows.begin(), rows.end(), [](auto each) { return each->GetID() == PrizeMoney; });
    ASSERT_NE(row, rows.end());
    // 1,999,999 of 2,000,000 is 99.99995 per cent. The share is cut and not rounded, so one short
    // of the goal does not read as 100. The space expected before the sign is a no-break one.
    EXPECT_EQ(Read(*row, "Slide/StateProgress"), "99\u00a0%");
    errors.Take("eAchieveList_REQ");
    errors.Take("no server has been selected");
}

TEST(MissionIcons, NameTheTypeAndTheGradeOfACar) {
    VDictMissionInfo row;
    // The type is written with two digits, 5 as 05. For type 23 the condition picks the grade at
    // the end of the name: 5 gives a, 6 gives s and 8 gives sss. Type 38 has no number in its name
    // and gets etc instead.
    for (const auto& [type, condition, name] : {std::tuple{5, 0, "iconmission05"},
                                                {23, 6, "iconmission23_s"},
                                                {23, 5, "iconmission23_a"},
                                                {23, 8, "iconmission23_sss"},
                                                {38, 0, "iconmissionetc"}}) {
        row.m_byMissionType = static_cast<uint8_t>(type);
        row.m_nCondition1 = condition;
        EXPECT_EQ(UIEltAchievement::IconName(row), name);
    }
}

TEST_F(QuestPage, AnExpiredRenewalAsksForTheListOnce) {
    UseTestKeys();
    PeerSocket server = PeerSocket::Listen();
    VNetClient& client = VNetClient::Obj();
    client.SetServerIPPort("127.0.0.1", server.Port());
    AccountData::Insert(Missions{}, Counts(0, 0));
    // The daily time runs out within the 2.5 seconds stepped below and the weekly one does not, so
    // a single renewal asks. Open() would set both times far ahead, which is why the page is added
    // directly.
    RemainTime::Set(RemainTime::Type::DailyMissionRemainTime, 1);
    RemainTime::Set(RemainTime::Type::WeeklyMissionRemainTime, 3);
    PageMgr::Add<PageQuest>();
    StepSeconds(2.5f);

    PeerSocket connection = server.Accept();
    EXPECT_EQ(GameRequest::Decode(connection.ReadPacket()).event.m_eEventID, EEventID::eMissionList_REQ);
    // The reply carries new times of 3600 and 7200 seconds. Were they not taken over, the weekly 3
    // seconds would run out during the next steps and could ask again.
    connection.Write(
        GameReply{VEvent::Of(EEventID::eMissionList_ACK, Missions{}, Counts(0, 0), int32_t{3600}, int32_t{7200})}
            .Encode());
    // The reply comes over a socket in its own time, so the test first waits until the request is
    // no longer pending.
    ASSERT_TRUE(
        Eventually([&] { return client.GetEvtState(EEventID::eMissionList_REQ) != VNetClient::EEvtState::eSendReq; }));
    StepSeconds(3);  // the reply's handler runs, and the count-down goes on with the new times
    EXPECT_EQ(client.GetEvtState(EEventID::eMissionList_REQ), VNetClient::EEvtState::eReceiveComplete)
        << "no second request";
    EXPECT_GT(RemainTime::Get(RemainTime::Type::DailyMissionRemainTime), 3000);
    VNetClient::Clear();
}

TEST_F(QuestPage, ATakenRewardDropsTheBannersOfItsMissionThatWait) {
    UseTestKeys();
    PeerSocket server = PeerSocket::Listen();
    VNetClient& client = VNetClient::Obj();
    client.SetServerIPPort("127.0.0.1", server.Port());
    Spawn("Checker: { +MissionAlarmChecker: { alarmTemplate: 'template:MissionAlarm' } }");
    StepSeconds(0.1f);
    // Mission 3 is queued on both sides of 1, so both its notices must go and the one between them
    // must stay.
    for (const int16_t id : {3, 1, 3}) {
        auto notice =
            Make<VMissionProgressInfo>(&VMissionProgressInfo::m_sMssionID, id, &VMissionProgressInfo::m_nValue, 1);
        AccountData::ProgressMissionList().emplace_back(EMission::WeeklyMission, notice);
    }
    MissionAlarm::exist = true;  // a banner is up, so the rest wait

    MissionRequests::MissionWeeklyRewardReceipt_REQ(3);
    // The answer to the reward request brings only items, so the mission it was for is noted here,
    // before that answer is handled.
    AccountData::SetRewardMissionData(EMission::WeeklyMission, 3);
    // Serves one request on a connection of its own, reading it before it writes the reply; the
    // half second lets the handler run.
    const auto answer = [&](VEvent reply) {
        PeerSocket connection = server.Accept();
        connection.ReadPacket();
        connection.Write(GameReply{std::move(reply)}.Encode());
        StepSeconds(0.5f);
    };
    answer(VEvent::Of(EEventID::eMissionWeeklyRewardReceipt_ACK, VItemList()));
    // Taking a reward makes the client ask for the mission list again, on a second connection that
    // has to be answered too.
    answer(VEvent::Of(EEventID::eMissionList_ACK, Missions{}, Counts(0, 0), int32_t{3600}, int32_t{7200}));
    ASSERT_EQ(AccountData::ProgressMissionList().size(), 1u);
    EXPECT_EQ(AccountData::ProgressMissionList()[0].second->m_sMssionID, 1);
    // A static that would hold back the banners of later tests if it stayed set.
    MissionAlarm::exist = false;
    VNetClient::Clear();
}

// Puts a small table of rewards, at 3, 5 and 7 completed missions, in place before a test opens
// the page.
class CountRewards : public QuestPage {
protected:
    CountRewards() {
        LoadShippedTables(
            {{"xls.MissionCountReward",
              "CompleteCount\tItemType\tItemID\tItemCount\n3\t52\t-1\t100\n5\t52\t-1\t200\n7\t52\t-1\t300\n"}});
    }
};

TEST_F(CountRewards, TheGaugeMarksWhatIsDueAndGreysOutOnceTaken) {
    AccountData::Insert(Missions{}, Counts(5, 3));
    const auto page = Open();
    const auto gauge = page->Owner()->Find("Board/InnerBoard/WeeklyBoard/Gauge")->GetComponent<MissionGauge>();
    // The goal of the gauge is the count of the last reward, 7, and the bar is filled to 5/7 of
    // its parent's width.
    EXPECT_EQ(Read(gauge, "Inner/Count"), "5 / 7");
    const auto front = page->Owner()->Find("Board/InnerBoard/WeeklyBoard/Gauge/Inner/Progress/Front")->GetRect();
    EXPECT_NEAR(front->Width(), front->Owner()->Parent()->GetRect()->Width() * 5 / 7, 0.01f);
    const auto labels =
        page->Owner()->Find("Board/InnerBoard/WeeklyBoard/Gauge/Inner/Labels")->GetComponentsInChildren<Text>();
    // A mark is white while its reward is still to be had: 3 is taken, 5 is due and 7 lies ahead.
    // The table has no reward at 0.
    const std::pair<const char*, bool> expected[] = {{"0", false}, {"3", false}, {"5", true}, {"7", true}};
    for (size_t at = 0; at < std::size(expected); ++at) {
        EXPECT_EQ(labels[at]->GetText(), expected[at].first);
        EXPECT_EQ(labels[at]->GetColor() == Color::White, expected[at].second) << expected[at].first;
    }
    EXPECT_TRUE(gauge->CanReceive());
    AccountData::SetReceiptCnt(/*isDailyReward*/ false, 5);
    EXPECT_FALSE(gauge->CanReceive());
    // The daily count is kept apart: 7 there must leave the weekly 5 alone.
    AccountData::SetReceiptCnt(/*isDailyReward*/ true, 7);
    EXPECT_EQ(AccountData::GetMissionCount().m_byWeeklyReceiptCnt, 5);
}

TEST_F(QuestPage, TheLevelPopUpListsRealRewardsAndMovesAnEmptyNameOnlyOnce) {
    const auto level = [](uint8_t number, std::vector<VItemInfo> rewards) {
        VDictAchieveLvInfo row;
        row.m_byAchieveLv = number;
        row.m_listRewardItemInfo = std::move(rewards);
        return row;
    };
    // The pop-up is given pointers to these rows and fills from them again later, so they must
    // live to the end of the test. The second has an empty first reward beside a real one and
    // keeps its row; the third has only a reward of count 0 and gets none.
    const VDictAchieveLvInfo first = level(1, {{EItemType::Blue, -1, 15}}),
                             second = level(2, {{EItemType::None, -1, 0}, {EItemType::Gold, -1, 4000}}),
                             nothing = level(3, {{EItemType::Gold, -1, 0}}),
                             fourth = level(4, {{EItemType::Blue, -1, 20}});
    // The 2 is the level reached and the last 1 the level whose reward was taken, which makes
    // level 2 the one that is due.
    AccountData::SetAchievements({}, 2, 0, 1);
    AccountData::SetAlarm(EAlarmType::Mission, true);
    const auto page = Open();
    const auto receipt =
        page->Owner()->Find("Board/InnerBoard/AchievementBoard/Receipt")->GetComponent<MissionReceiptInfo>();
    page->OnFirstAchieveReq();  // as the achievement list does when it arrives
    receipt->Set(EMission::Achieve, {&first, &second, &nothing, &fourth});
    StepSeconds(1);
    EXPECT_EQ(receipt->RowCount(), 3) << "the third level pays nothing";
    EXPECT_TRUE(receipt->isEnableReceiveReward());

    const auto rows = receipt->Owner()->Find("Rows/Content");
    const auto name = rows->Find("Row2/RewardName")->GetRect();
    const float placed = rows->Find("Row1/RewardName")->GetRect()->OffsetMin().x;
    EXPECT_EQ(Read(rows->Find("Row2")->GetComponent<UIEltMissionReceipt>(), "RewardName"), "No reward");
    EXPECT_EQ(rows->Find("Row2/RewardName")->GetComponent<Text>()->GetColor(), (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(States(rows), "Taken|Take|Not yet") << "the level reached pays";
    AccountData::SetAchievements({}, 2, 0, 2);  // as the list that follows the level's reward does
    EXPECT_EQ(States(rows), "Taken|Taken|Not yet");
    // Levels 1 and 2 are taken and 4 is not reached, so nothing is left to take, and the back is
    // grey.
    EXPECT_FALSE(receipt->isEnableReceiveReward());
    EXPECT_EQ(receipt->Owner()->Find("Back")->GetComponent<Image>()->GetColor(), Color::Rgb(0x808080));
    for (int refill = 0; refill < 3; ++refill) AccountData::SetReceiptCnt(false, 0);  // each refills the rows
    // An empty name stands 40 to the left of an ordinary one. Were each fill to move it on from
    // where it stood, two fills would already make 80.
    EXPECT_EQ(name->OffsetMin().x, placed - 40);
    // Beside a second reward the name keeps its own room.
    EXPECT_LT(name->WorldCorners()[2].x, rows->Find("Row2/RewardEx")->GetRect()->WorldCorners()[0].x);
}

TEST_F(CountRewards, TheGaugeOpensItsRewardsFromItsMiddleWhereOnlyTheDueOneCanBeTaken) {
    AccountData::Insert(Missions{}, Counts(5, 3));
    const auto page = Open();
    const auto board = page->Owner()->Find("Board/InnerBoard/WeeklyBoard");
    TapOn(page, "Board/InnerBoard/WeeklyBoard/Gauge/Inner/Progress");
    StepSeconds(1);
    ASSERT_TRUE(board->Find("Receipt")->ActiveSelf()) << "the bar lies in the middle of the gauge";
    const auto rows = board->Find("Receipt/Rows/Content");
    EXPECT_EQ(States(rows), "Taken|Take|Not yet");
    Inspect(page, "count-rewards");
    // The pop-up stays open here: a changed count alone must refill its rows.
    AccountData::SetReceiptCnt(/*isDailyReward*/ false, 5);
    StepSeconds(1);
    EXPECT_EQ(States(rows), "Taken|Taken|Not yet");
}

TEST_F(CountRewards, TheRewardPopUpsFitTheirKoreanTexts) {
    LoadShippedTexts(NatCode::Korean);
    AccountData::Insert(Missions{}, Counts(5, 3));
    const auto page = Open();
    const auto board = page->Owner()->Find("Board/InnerBoard/WeeklyBoard");
    TapOn(page, "Board/InnerBoard/WeeklyBoard/Gauge/Inner/Progress");
    StepSeconds(1);
    EXPECT_EQ(States(board->Find("Receipt/Rows/Content")), "받음|받기|미달성");
    Inspect(page, "count-rewards-korean");
}

TEST_F(CountRewards, ALoneRewardNameTakesTheRoomOfTheHiddenOne) {
    const auto page = Open();
    const auto receipt =
        page->Owner()->Find("Board/InnerBoard/WeeklyBoard/Receipt")->GetComponent<MissionReceiptInfo>();
    std::vector<const VDictMissionCountReward*> counts;
    // By reference, since the addresses kept must be those of the table's rows and not of a loop
    // copy.
    for (const auto& row : Data::Mission().m_listMissionCountReward) counts.push_back(&row);
    receipt->Set(EMission::WeeklyMission, counts);
    StepSeconds(1);

    // A count row has one reward: its name runs on to where the second name would end, however often it fills.
    const auto right = [&](std::string_view name) {
        return receipt->Owner()->Find("Rows/Content/Row1")->Find(name)->GetRect()->WorldCorners()[2].x;
    };
    for (int refill = 0; refill < 3; ++refill) AccountData::SetReceiptCnt(false, 0);  // each refills the rows
    StepSeconds(0.5f);
    // RewardNameEx is hidden but keeps its box, which serves as the measure. After the repeated
    // fills the first name must end just there, neither short of it nor pushed further by each
    // one.
    EXPECT_FLOAT_EQ(right("RewardName"), right("RewardNameEx"));
}

}  // namespace
