#include "account/PVPUserManager.h"
#include "data/STR.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Text.h"
#include "engine/scene/Scenes.h"
#include "net/Packets.h"
#include "net/ScriptedPeer.h"
#include "race/WholeRaceTest.h"
#include "startup/SceneChanger.h"
#include "ui/PageMsgBox.h"
#include "ui/widgets/UIButton.h"
#include "wire/CarRecords.h"
#include "wire/PvpRecords.h"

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
        EXPECT_TRUE(StepUntil(VP2PClient::IsConnected));
        Send(VEvent::Of(ePVP_Login_ACK, OwnHost));
        EXPECT_TRUE(StepUntil([] { return VP2PClient::hostID() == OwnHost; }));
    }

    void Send(VEvent event) { server.Write(RealTimePacket::Of(event, Sender::Server, -1, neverCompress).ToFrame()); }

    /// Two players on Clip Field, of whom this one is the admin.
    void PreStart() {
        VPVPRoom room;
        room.m_nAdminID = OwnHost;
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

    PeerSocket listener = PeerSocket::Listen(), server;
};

TEST_F(NetPvpStart, APlayerTheRoomStartedWithoutIsLedBackToTheLobby) {
    PreStart();
    ASSERT_TRUE(StepUntil([] { return Race::single && Race::IsNullRaceStartInfo(); }, 30));
    AwaitLoadingComplete();

    VEvent refusal(ePVP_Normal_Start_NOT);
    refusal.Write(VError::eFRET_FAILED);
    Send(std::move(refusal));
    ASSERT_TRUE(StepUntil([] { return Page::Obj<PageMsgBox>() != nullptr; }, 10));
    EXPECT_FALSE(race().ready);
    StepSeconds(2);
    const Ref<PageMsgBox> box = Page::Obj<PageMsgBox>();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->textContent->PlainText(), STR::Get("UI_PVP_MISSED_START"));
    box->btnConfirm->GetComponent<Button>()->onClick.Raise();
    EXPECT_TRUE(StepUntil([] { return Scenes::ActiveName() == "Main"; }, 30)) << Scenes::ActiveName();
}

}  // namespace
