#include "account/AccountDataModes.h"
#include "account/PVPUserManager.h"
#include "data/STR.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Text.h"
#include "engine/scene/Scenes.h"
#include "net/ScriptedPeer.h"
#include "race/RecordTime.h"
#include "race/WholeRaceTest.h"
#include "startup/SceneChanger.h"
#include "ui/PageMsgBox.h"
#include "ui/widgets/UIButton.h"
#include "wire/CarRecords.h"
#include "wire/Packets.h"
#include "wire/PvpRecords.h"

using namespace Tolvenmark;

namespace {

using enum EEventID;
using Sender = RealTimePacket::Sender;

constexpr int32_t OwnHost = 5, OtherHost = 6;
constexpr int neverCompress = std::numeric_limits<int>::max();

/// A live race whose PvP server is the test.
class NetPvpStart : public WholeRaceTest {
protected:
    NetPvpStart() {
        UseTestKeys();
        VP2PClient& client = VP2PClient::Obj();
        client.SetServerIPPort("127.0.0.1", listener.Port());
        client.Connect();
        server = listener.Accept();
        EXPECT_TRUE(Meanwhile(VP2PClient::IsConnected));
        Send(VEvent::Of(ePVP_Login_ACK, OwnHost));
        EXPECT_TRUE(Meanwhile([] { return VP2PClient::hostID() == OwnHost; }));
    }

    /// The lobby that the boxes lead to asks a game server that this test has not got. Whether its first request has
    /// already given up by the end depends on how soon the requests' thread came to it; once that thread has ended,
    /// nothing more can fail.
    ~NetPvpStart() override {
        VP2PClient::Obj().Shutdown();
        VNetClient::Clear();
        errors.Take("no server has been selected");
        errors.Take("VNetClient SendEvt Error");
    }

    /// Steps until it holds, for as long as ten real seconds: the sockets' thread takes its own time.
    static bool Meanwhile(const std::function<bool()>& condition) {
        return Eventually([&] { return Step(), condition(); });
    }

    void Send(VEvent event) { server.Write(RealTimePacket::Of(event, Sender::Server, -1, neverCompress).ToFrame()); }

    /// Two players on Clip Field.
    void PreStart(int32_t admin = OwnHost) {
        VPVPRoom room;
        room.m_nAdminID = admin;
        room.m_sTrackID = ClipField;
        room.m_byTrackDiff = static_cast<uint8_t>(ETrackDifficulty::Day);
        for (const int32_t host : {OwnHost, OtherHost}) {
            auto member = std::make_shared<VNPVPUserInfo>();
            member->m_nHostID = host;
            member->m_strNick = fmt::format("host {}", host);
            member->m_vCarInfo->m_nUID = host;
            member->m_vCarInfo->m_sID = 5;
            member->m_vCarInfo->m_sCarColorID = 1;
            room.m_listUser.push_back(member);
        }
        AccountData::SetPVPType(true);
        Send(VEvent::Of(ePVP_Normal_PreStart_NOT, room));
    }

    /// Until the race has said that it has loaded.
    void AwaitLoadingComplete() {
        ASSERT_TRUE(StepUntil([] { return SceneChanger::progress >= 0.95f; }, 30));
        Step(3);
        for (;;) {
            const VEvent event = RealTimePacket::FromFrame(server.ReadPacket()).Event(Sender::Client);
            if (event.m_eEventID == ePVP_Normal_LoadingComplete_NOT) return;
        }
    }

    /// The next event of that kind from the client, skipping the heartbeats and drive states between.
    void AwaitEvent(EEventID id) {
        for (;;)
            if (RealTimePacket::FromFrame(server.ReadPacket()).Event(Sender::Client).m_eEventID == id) return;
    }

    /// Past the start signal, with a start notice of no particular time, which leaves the usual two seconds.
    void StartRacing(int32_t admin = OwnHost) {
        PreStart(admin);
        ASSERT_TRUE(Meanwhile([] { return Race::single && Race::IsNullRaceStartInfo(); }));
        AwaitLoadingComplete();
        Send(VEvent::Of(ePVP_Normal_Start_NOT, int64_t{0}));
        ASSERT_TRUE(Meanwhile([] { return race().isGo; }));
    }

    static Ref<PageMsgBox> AwaitBox(const std::string& textKey) {
        if (!Meanwhile([] { return Page::Obj<PageMsgBox>() != nullptr; })) return nullptr;
        const Ref<PageMsgBox> box = Page::Obj<PageMsgBox>();
        EXPECT_EQ(box->textContent->PlainText(), STR::Get(textKey));
        return box;
    }

    void RefuseTheStart() {
        VEvent refusal(ePVP_Normal_Start_NOT);
        refusal.Write(VError::eFRET_FAILED);
        Send(std::move(refusal));
    }

    PeerSocket listener = PeerSocket::Listen(), server;
};

TEST_F(NetPvpStart, APlayerTheRoomStartedWithoutIsLedBackToTheLobby) {
    PreStart();
    ASSERT_TRUE(Meanwhile([] { return Race::single && Race::IsNullRaceStartInfo(); }));
    AwaitLoadingComplete();
    RefuseTheStart();
    const Ref<PageMsgBox> box = AwaitBox("UI_PVP_MISSED_START");
    ASSERT_TRUE(box);
    EXPECT_FALSE(race().ready);
    box->btnConfirm->GetComponent<Button>()->onClick.Raise();
    EXPECT_TRUE(StepUntil([] { return Scenes::ActiveName() == "Main"; }, 30));
}

TEST_F(NetPvpStart, ARefusalThatComesBeforeTheTrackHasLoadedIsNotLost) {
    PreStart();
    RefuseTheStart();
    ASSERT_TRUE(AwaitBox("UI_PVP_MISSED_START"));
    EXPECT_FALSE(race().ready);
}

TEST_F(NetPvpStart, ARacerWhoseLinkIsLostIsLedBackToTheLobby) {
    StartRacing();
    server.Close();
    const Ref<PageMsgBox> box = AwaitBox("UI_0691");
    ASSERT_TRUE(box);
    box->btnConfirm->GetComponent<Button>()->onClick.Raise();
    EXPECT_TRUE(StepUntil([] { return Scenes::ActiveName() == "Main"; }, 30));
    errors.Take("EndReceive Ex");  // a reset or a broken pipe, as the close happens to meet the client
}

/// A start time counts only from the admin, and only whole; the clock it sets never runs back.
TEST_F(NetPvpStart, OnlyTheAdminsStartTimeMovesTheClockAndNeverBackwards) {
    StartRacing(OtherHost);
    constexpr int64_t serverTicks = 135'000'000'000'000'000, ticksPerMs = 10'000;
    Send(VEvent::Of(ePing_NOT, serverTicks));
    const auto startTime = [this](int32_t sender, const ByteList& action) {
        Send(VEvent::Of(ePVP_Normal_Report_Action_NOT, sender, action));
    };
    std::atomic<int> dropped = 0;
    const Log::Tap tap([&](LogLevel, std::string_view line) { dropped += line.starts_with("Dropped a start time"); });
    VEventBuff whole, cut;
    whole.Put(Race::ACTION_ID_SYNC_TIME).Put(serverTicks / ticksPerMs + 1'000'000);
    cut.Put(Race::ACTION_ID_SYNC_TIME).Put(int16_t{1});
    startTime(OwnHost + 2, *whole.GetBuff());
    startTime(OtherHost, *cut.GetBuff());
    ASSERT_TRUE(Meanwhile([&] { return dropped == 2; }));
    EXPECT_FALSE(race().syncServerTime);

    startTime(OtherHost, *whole.GetBuff());  // an admin whose start lies far ahead: ours is the clock that leads
    ASSERT_TRUE(Meanwhile([] { return race().syncServerTime; }));
    constexpr float Rounding = 1e-5f;
    for (float last = race().record->GetElapsed(), until = Time::Real() + 3; Time::Real() < until;) {
        Step();
        EXPECT_GE(race().record->GetElapsed(), last - Rounding);
        last = race().record->GetElapsed();
    }
}

TEST_F(NetPvpStart, LeavingTheAppBeforeTheStartLeavesTheMatch) {
    PreStart();
    ASSERT_TRUE(Meanwhile([] { return Race::single && Race::IsNullRaceStartInfo(); }));
    AwaitLoadingComplete();
    World::SendPause(true);
    while (!server.ReadPacket().empty()) {
    }
    World::SendPause(false);
    EXPECT_FALSE(VP2PClient::IsConnected()) << "coming back does not join again";
    ASSERT_TRUE(AwaitBox("UI_0691"));
}

TEST_F(NetPvpStart, ARacerWhoLeavesTheAppSleepsAndWakesUpUntrusted) {
    StartRacing();
    World::SendPause(true);
    AwaitEvent(ePVP_Normal_Sleep_NOT);
    World::SendPause(false);
    AwaitEvent(ePVP_Normal_WakeUp_NOT);
    EXPECT_TRUE(race().traceCar->mustSendLaps);
    for (const Ref<CarDriving> car : race().sortedRacer) EXPECT_FALSE(car->trustNet) << car->Name();
}

}  // namespace
