#include "data/STR.h"
#include "engine/canvas/Text.h"
#include "net/ScriptedPeer.h"
#include "race/WholeRaceTest.h"
#include "startup/SceneChanger.h"
#include "support/CanvasTest.h"
#include "ui/PageMsgBox.h"
#include "ui/PageWaiting.h"

namespace {

using enum EEventID;

/// What the player sees when the game server lets him down.
class NetFailedRequest : public WholeRaceTest {
protected:
    NetFailedRequest() {
        UseTestKeys();
        client.SetServerIPPort("127.0.0.1", listener.Port());
    }

    /// Without a reply it hangs up.
    void Answer(EEventID requestID, std::optional<VEvent> reply) {
        const EEventID loggedID = reply ? reply->m_eEventID : requestID;
        PeerSocket connection = listener.Accept();
        connection.ReadPacket();
        if (reply) connection.Write(GameReply{std::move(*reply)}.Encode());
        connection.Close();
        ASSERT_TRUE(Eventually([&] { return client.GetEvtState(requestID) != VNetClient::EEvtState::eSendReq; }));
        StepSeconds(1);
        EXPECT_EQ(errors.Take(EnumName(loggedID)), 1);
    }

    static Ref<SceneObject> InBox(std::string_view path) { return Page::Obj<PageMsgBox>()->Owner()->Find(path); }
    static std::string BoxText() { return InBox("Board/Text")->GetComponent<Text>()->GetText(); }

    PeerSocket listener = PeerSocket::Listen();
    VNetClient& client = VNetClient::Obj();
};

TEST_F(NetFailedRequest, AReplyTooShortForItsHandlerEndsTheWaitWithTheNetworkError) {
    client.AttendRewardReceipt_REQ();
    EXPECT_TRUE(Page::Obj<PageWaiting>());
    Answer(eAttendRewardReceipt_REQ, VEvent(eAttendRewardReceipt_ACK));
    EXPECT_FALSE(Page::Obj<PageWaiting>());
    EXPECT_EQ(BoxText(), STR::Get("UI_0850"));
}

TEST_F(NetFailedRequest, ALostRefusedOrShortFinishShowsTheErrorAndAWayOutOfTheRace) {
    Enter();
    ASSERT_TRUE(StepUntil([] { return !SceneChanger::single; }));
    VEvent refusal(eRaceFinish_ACK);
    refusal.Write(VError::eFRET_FAILED);
    std::pair<std::optional<VEvent>, std::string> cases[] = {
        {std::nullopt, "UI_0850"}, {std::move(refusal), "eFRET_FAILED"}, {VEvent(eRaceFinish_ACK), "UI_0850"}};

    for (auto& [reply, textKey] : cases) {
        client.RaceFinish_REQ(1, ClipField, ETrackDifficulty::Day, 1, 60, {60}, ERaceBonusType::None, 0, 0, 0, 0, 0);
        Answer(eRaceFinish_REQ, std::move(reply));
        EXPECT_EQ(BoxText(), STR::Get(textKey));
    }
    CanvasTest::Tap(CanvasTest::CentreOf(InBox("Board/BtnConfirm")));
    EXPECT_TRUE(StepUntil([] { return bool(SceneChanger::single); }, 1));
}

}  // namespace
