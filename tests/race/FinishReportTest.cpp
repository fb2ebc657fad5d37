#include "account/AccountDataOwned.h"
#include "account/AccountDataRecord.h"
#include "data/DictAffinity.h"
#include "data/DictSupportPolice.h"
#include "data/STR.h"
#include "engine/canvas/Text.h"
#include "modes/PageRaceResult.h"
#include "net/ScriptedPeer.h"
#include "race/WholeRaceTest.h"
#include "ui/PageMsgBox.h"
#include "wire/ClanRecords.h"

using namespace Tolvenmark;

namespace {

using enum EEventID;

/// Races run to their end by a player who is logged in to a server that only listens.
class NetFinishReport : public WholeRaceTest {
protected:
    NetFinishReport() {
        UseTestKeys();
        VAccountInfo account;
        account.m_nAccountUID = 77;
        account.m_sAccountLv = 10;
        AccountData::SetAccountInfo(account);
        VNetClient::Obj().SetServerIPPort("127.0.0.1", listener.Port());
    }

    /// The report is never answered, and the client says so as it is shut down.
    ~NetFinishReport() override {
        VNetClient::Clear();
        errors.Take("Receive Ex");
    }

    VEventBuff& Run(ERaceType type, int16_t id, EEventID report) {
        LetTheAIDrive(type);
        Enter(type, id);
        EXPECT_TRUE(AwaitFinish());
        return Report(report);
    }

    VEventBuff& Report(EEventID expected) {
        connection = listener.Accept();
        request.emplace(GameRequest::Decode(connection.ReadPacket()));
        EXPECT_EQ(EnumName(request->event.m_eEventID), EnumName(expected));
        return request->event.Read();
    }

    static void ExpectTeamRanks(VEventBuff& body) {
        EXPECT_EQ(body.Take<int16_t>(), ClipField);
        const auto records = body.Take<Dictionary<uint8_t, float>>();
        EXPECT_EQ(records.size(), 5);
        EXPECT_NEAR(records.at(race().traceCar->posRacer + 1), race().record->GetElapsed(), 0.1f);
    }

    PeerSocket listener = PeerSocket::Listen(), connection;
    std::optional<GameRequest> request;
};

TEST_F(NetFinishReport, Normal) {
    VEventBuff& body = Run(ERaceType::Normal, ClipField, eRaceFinish_REQ);
    EXPECT_EQ(body.Take<int64_t>(), AccountData::CarList()[0]->m_nUID);
    EXPECT_EQ(body.Take<int16_t>(), ClipField);
    EXPECT_EQ(body.Take<ETrackDifficulty>(), ETrackDifficulty::Day);
    EXPECT_EQ(body.Take<float>(), race().record->GetElapsed());
    EXPECT_EQ(body.Take<int32_t>(), info().getGroundGold);
    EXPECT_TRUE(StepUntil([] { return race().showPageResult; }));
}

TEST_F(NetFinishReport, ARaceWithNoneOfThePlayersCarsIsNotReportedAndLeadsBack) {
    LetTheAIDrive(ERaceType::Normal);
    Race::StartRace(ClipField, ETrackDifficulty::Day, ERaceBonusType::None, 0, 0, 0, 0, 0, {});
    AwaitWarmUp();
    ASSERT_FALSE(info().myRacer()->IsMyTeam()) << "no car was selected";
    ASSERT_TRUE(AwaitFinish());
    ASSERT_TRUE(StepUntil([] { return Page::Obj<PageMsgBox>() != nullptr; }));
    EXPECT_EQ(Page::Obj<PageMsgBox>()->textContent->PlainText(), STR::Get("UI_RACE_NOT_COUNTED"));
    EXPECT_NE(VNetClient::Obj().GetEvtState(eRaceFinish_REQ), VNetClient::EEvtState::eSendReq);
}

TEST_F(NetFinishReport, TheTutorialShowsItsResultWithoutAServersReply) {
    LetTheAIDrive(ERaceType::Tutorial);
    Enter(ERaceType::Tutorial, 0);
    EXPECT_FALSE(Page::Obj<PageRaceResult>());
    ASSERT_TRUE(AwaitFinish());
    EXPECT_TRUE(Page::Obj<PageRaceResult>());
}

/// A story race is run for the story alone, so its result is shown without a word to the server.
TEST_F(NetFinishReport, StoryRacesShowTheirResultsThemselves) {
    VDictAffinityMissionInfo mission;
    mission.m_sTrackID = ClipField;
    mission.m_byWeather = mission.m_sLap = 1;
    mission.m_sCarID = 16;
    mission.m_fAbilityRatio = 1;
    mission.m_nLimitTime = -1;
    for (const ERaceType type : {ERaceType::Normal, ERaceType::SupportPolice}) {
        SCOPED_TRACE(EnumName(type));
        mission.m_byRaceType = static_cast<uint8_t>(type);
        mission.m_byOtherRacerCount = type == ERaceType::Normal ? 2 : 0;
        mission.m_sCondition = 1;  // the place to reach, or the take-downs of a chase
        mission.m_fHP = 1;
        mission.m_nLimitTime = type == ERaceType::Normal ? -1 : 390;
        if (type == ERaceType::SupportPolice) Race::SetSupportPoliceInfo(RaceInfo::MakePoliceInfo(mission));
        LetTheAIDrive(type);
        Race::raceStartInfo = std::make_shared<RaceInfo>(mission);
        Race::LoadRaceScene();
        AwaitWarmUp();
        PracticeDriver driver;
        ASSERT_TRUE(StepUntil([&] { return driver.Steer(), race().showPageResult; }, LongestRaceSeconds));
        EXPECT_TRUE(Page::Obj<PageRaceResult>());
        EXPECT_EQ(race().arrested, type == ERaceType::SupportPolice);
        EXPECT_NE(VNetClient::Obj().GetEvtState(eRaceFinish_REQ), VNetClient::EEvtState::eSendReq);
        EXPECT_NE(VNetClient::Obj().GetEvtState(eSupportPoliceFinish_REQ), VNetClient::EEvtState::eSendReq);
        driver.Lift();
    }
}

TEST_F(NetFinishReport, GrandPrix) { ExpectTeamRanks(Run(ERaceType::GrandPrix, ClipField, eGPFinish_REQ)); }

TEST_F(NetFinishReport, ClanGrandPrix) { ExpectTeamRanks(Run(ERaceType::ClanGrandPrix, ClipField, eCGPFinish_REQ)); }

TEST_F(NetFinishReport, WorldGrandPrixForPoints) {
    VEventBuff& body = Run(ERaceType::WorldGrandPrix, 2, eWGPFinish_REQ);
    EXPECT_GT(body.Take<float>(), 0);
    EXPECT_THAT(body.Take<std::vector<int64_t>>(), testing::UnorderedElementsAre(1, 2, 3, 4, 5));
}

TEST_F(NetFinishReport, WorldGrandPrixRelay) {
    VEventBuff& body = Run(ERaceType::WorldGrandPrix, 1, eWGPFinish_REQ);
    EXPECT_NEAR(body.Take<float>(), race().record->GetElapsed(), 0.05f);
    EXPECT_THAT(body.Take<std::vector<int64_t>>(), testing::ElementsAre(1, 2, 3, 4, 5));
    EXPECT_EQ(race().traceCar, info().racer[4]->car);
}

TEST_F(NetFinishReport, ClanBattle) {
    const auto run = Run(ERaceType::ClanBattle, ClipField, eClanBattleRaceFinish_REQ).Take<VClanBattleRaceFinish>();
    ASSERT_EQ(run.m_listLapTime.size(), 3);
    EXPECT_NEAR(run.m_listLapTime[2], run.m_fRecordSec, 0.05f);
    EXPECT_TRUE(race().replayForCaching);
}

TEST_F(NetFinishReport, AChaseThatRunsOutOfTimeEarnsNoStar) {
    Enter(ERaceType::SupportPolice, 1);
    SetChaseLimit(15);
    ASSERT_TRUE(AwaitFinish());
    VEventBuff& body = Report(eSupportPoliceFinish_REQ);
    EXPECT_NEAR(race().record->GetElapsed(), 15, 0.1f);
    EXPECT_EQ(body.Take<int16_t>(), 1);
    EXPECT_EQ(body.Take<uint8_t>(), 0);
}

TEST_F(NetFinishReport, AChaseThatEndsInAnArrestEarnsStars) {
    Enter(ERaceType::SupportPolice, 1);
    SetChaseLimit(390);
    PracticeDriver driver;
    ASSERT_TRUE(StepUntil([&] { return driver.Steer(), race().receivedTraceCarFinish; }, LongestRaceSeconds));
    VEventBuff& body = Report(eSupportPoliceFinish_REQ);
    EXPECT_EQ(body.Take<int16_t>(), 1);
    EXPECT_GE(body.Take<uint8_t>(), 1);
}

}  // namespace
