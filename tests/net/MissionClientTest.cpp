/*
 * Checks what the mission and achievement replies store and which requests they set off. A test
 * sends a request through MissionRequests, and Serve accepts it, answers it and dispatches the
 * reply, after which the test reads AccountData or RemainTime. Serve also hands back the decoded
 * request, so that a test can check what the client wrote. Reward replies make the client send a
 * list request by itself, and a further Serve has to answer that one.
 */
#include "account/AccountDataMissions.h"
#include "data/RemainTime.h"
#include "net/GameTransport.h"
#include "net/MissionRequests.h"
#include "net/NetTest.h"

using namespace Tolvenmark;

namespace {

using enum EEventID;

/// The client's side of the mission messages, against a socket that answers as the server would.
class NetMissions : public NetTest {
protected:
    NetMissions() { client.SetServerIPPort("127.0.0.1", listener.Port()); }

    // Answers the next request, which must have this ID, and returns it for the test to read.
    template <class... Field>
    GameRequest Serve(EEventID requestID, const Field&... fields) {
        // Held in the fixture, so the socket stays open after Serve returns, until the next call
        // replaces it.
        connection = listener.Accept();
        GameRequest request = GameRequest::Decode(connection.ReadPacket());
        EXPECT_EQ(EnumName(request.event.m_eEventID), EnumName(requestID));
        connection.Write(GameReply{VEvent::Of(EEventID{ToInt(requestID) + 1}, fields...)}.Encode());
        // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns void.
        EXPECT_TRUE(Eventually([&] { return client.GetEvtState(requestID) != VNetClient::EEvtState::eSendReq; }));
        while (client.Dispatch()) {
        }
        return request;
    }

    static VMissionCountInfo Counts(uint8_t completed, uint8_t received) {
        VMissionCountInfo counts;
        // One number fills both the current and the total count of completed missions.
        counts.m_byWeeklyCompleteCnt = counts.m_byTotWeeklyCompleteCnt = completed;
        counts.m_byWeeklyReceiptCnt = received;
        return counts;
    }

    VNetClient& client = VNetClient::Obj();
    PeerSocket connection;
};

TEST_F(NetMissions, AMissionListStoresTheWeekAndSetsBothRenewals) {
    auto mission = std::make_shared<VMissionInfo>();
    mission->m_sMissionID = 3;
    mission->m_nCurValue = 2;
    MissionRequests::MissionList_REQ();
    // The two numbers at the end are seconds until renewal, the daily one first.
    Serve(eMissionList_REQ, RecordList<VMissionInfo>{mission}, Counts(4, 2), int32_t{3600}, int32_t{86400});

    ASSERT_EQ(AccountData::GetWeeklyMission().size(), 1u);
    EXPECT_EQ(AccountData::GetWeeklyMission()[0]->m_nCurValue, 2);
    EXPECT_EQ(AccountData::GetMissionCount().m_byTotWeeklyCompleteCnt, 4);
    EXPECT_EQ(RemainTime::Get(RemainTime::Type::DailyMissionRemainTime), 3600);
    EXPECT_EQ(RemainTime::Get(RemainTime::Type::WeeklyMissionRemainTime), 86400);
}

TEST_F(NetMissions, ACountRewardKeepsOnlyTheWeeklyReceiptCount) {
    // Starts the receipt count at 2, so that a stored 4 can be told from one that was ignored.
    AccountData::Insert(RecordList<VMissionInfo>{}, Counts(6, 2));
    // The reply says 4 both times, but the daily one must leave the 2 alone. Daily goes first
    // because the weekly reply then overwrites the count for good.
    for (const auto& [isDaily, stored] : {std::pair{true, 2}, std::pair{false, 4}}) {
        MissionRequests::MissionCntRewardReceipt_REQ(isDaily);
        GameRequest request = Serve(eMissionCntRewardReceipt_REQ, VItemList(), isDaily, uint8_t{4});
        EXPECT_EQ(request.event.Read().Take<bool>(), isDaily);
        EXPECT_EQ(AccountData::GetMissionCount().m_byWeeklyReceiptCnt, stored) << isDaily;
    }
}

TEST_F(NetMissions, EachRewardAsksForItsListAgain) {
    const auto missions = [this] {
        Serve(eMissionList_REQ, RecordList<VMissionInfo>{}, Counts(0, 0), int32_t{60}, int32_t{600});
    };
    const auto achievements = [this] {
        Serve(eAchieveList_REQ, RecordList<VAchieveInfo>{}, uint8_t{1}, int32_t{0}, uint8_t{1});
    };
    // Pairs a way to ask for a reward with the ID it is sent under and the list request that must
    // follow it.
    const struct {
        std::function<void()> ask;
        EEventID reward;
        std::function<void()> list;
    } rewards[] = {
        {[] { MissionRequests::MissionWeeklyRewardReceipt_REQ(3); }, eMissionWeeklyRewardReceipt_REQ, missions},
        {[] { MissionRequests::AchieveRewardReceipt_REQ(1); }, eAchieveRewardReceipt_REQ, achievements},
        {[] { MissionRequests::AchieveLvRewardReceipt_REQ(); }, eAchieveLvRewardReceipt_REQ, achievements},
        {[] { MissionRequests::MissionDailyRewardReceipt_REQ(5); }, eMissionDailyRewardReceipt_REQ, missions},
    };
    for (const auto& each : rewards) {
        each.ask();
        // Dispatching this reply is what makes the client ask for the list; the test sends no list
        // request of its own.
        Serve(each.reward, VItemList());
        each.list();  // fails unless the reward asked for it next
    }
}

TEST_F(NetMissions, AnAchievementListStoresTheLevelAndTheRewardedLevel) {
    auto achievement = std::make_shared<VAchieveInfo>();
    achievement->m_sAchieveID = 1;
    achievement->m_byRewardStep = 2;
    MissionRequests::AchieveList_REQ();
    // After the list come the level, the experience and the level already rewarded.
    Serve(eAchieveList_REQ, RecordList<VAchieveInfo>{achievement}, uint8_t{3}, int32_t{40}, uint8_t{1});
    EXPECT_EQ(AccountData::GetAchievements().at(0)->m_byRewardStep, 2);
    EXPECT_EQ(AccountData::LevelAchieve(), 3);
    EXPECT_EQ(AccountData::ExpAchieve(), 40);
    // Level 3 with only level 1 rewarded leaves rewards to be taken.
    EXPECT_TRUE(AccountData::CheckAlarmAchieveReceiveReward());
}

}  // namespace
