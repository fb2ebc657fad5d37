#include "account/AccountDataCurrencies.h"
#include "account/AccountDataLogin.h"
#include "data/STR.h"
#include "engine/canvas/Text.h"
#include "net/AccountRequests.h"
#include "net/GarageRequests.h"
#include "net/LoginRequests.h"
#include "net/RaceRequests.h"
#include "net/ScriptedPeer.h"
#include "net/ShopRequests.h"
#include "race/WholeRaceTest.h"
#include "startup/SceneChanger.h"
#include "support/CanvasTest.h"
#include "ui/PageMgr.h"
#include "ui/PageMsgBox.h"
#include "ui/PageWaiting.h"
#include "wire/AccountRecords.h"

using namespace Tolvenmark;

namespace {

using enum EEventID;

/// What the player sees when the game server lets him down.
class NetFailedRequest : public WholeRaceTest {
protected:
    NetFailedRequest() {
        UseTestKeys();
        client.SetServerIPPort("127.0.0.1", listener.Port());
    }

    /// Takes the next request, which must be that one; without a reply it hangs up. A refusal is the server's answer
    /// and no error of the game's.
    void Answer(EEventID requestID, std::optional<VEvent> reply, bool refused = false) {
        const EEventID loggedID = reply ? reply->m_eEventID : requestID;
        PeerSocket connection = listener.Accept();
        EXPECT_EQ(EnumName(GameRequest::Decode(connection.ReadPacket()).event.m_eEventID), EnumName(requestID));
        if (reply) connection.Write(GameReply{std::move(*reply)}.Encode());
        connection.Close();
        ASSERT_TRUE(Eventually([&] { return client.GetEvtState(requestID) != VNetClient::EEvtState::eSendReq; }));
        StepSeconds(1);
        EXPECT_EQ(errors.Take(EnumName(loggedID)), refused ? 0 : 1);
    }

    /// The client calls where nobody listens, until `ComeBack`.
    void GoAway() {
        const uint16_t closed = PeerSocket::Listen().Port();
        client.SetServerIPPort("127.0.0.1", closed);
    }
    void ComeBack() { client.SetServerIPPort("127.0.0.1", listener.Port()); }

    /// A request that ends without an answer, which no one here gives.
    void Unanswered(EEventID requestID) {
        ASSERT_TRUE(Eventually([&] { return client.GetEvtState(requestID) != VNetClient::EEvtState::eSendReq; }));
        StepSeconds(1);
        EXPECT_EQ(errors.Take("SendEvt Error : " + EnumName(requestID)), 1);
        errors.Take("OnConnectResult Exception");
    }

    /// Takes the next request, which must be that one, and answers it in full.
    template <class... Field>
    GameRequest Serve(EEventID requestID, const Field&... fields) {
        PeerSocket connection = listener.Accept();
        GameRequest request = GameRequest::Decode(connection.ReadPacket());
        EXPECT_EQ(EnumName(request.event.m_eEventID), EnumName(requestID));
        connection.Write(GameReply{VEvent::Of(EEventID{ToInt(requestID) + 1}, fields...)}.Encode());
        connection.Close();
        EXPECT_TRUE(Eventually([&] { return client.GetEvtState(requestID) != VNetClient::EEvtState::eSendReq; }));
        StepSeconds(1);
        return request;
    }

    /// The login reply, and the alarms it asks for.
    void ServeAccount(int32_t gold) {
        VAccountInfo account;
        account.m_nAccountUID = 4711;
        account.m_strNick = "Comet";
        account.m_nGold = gold;
        GameRequest login =
            Serve(eAccountLogin_REQ, account, VDailyInitInfo(), false, Dictionary<int32_t, std::string>());
        EXPECT_EQ(login.event.Read().Take<std::string>(), AccountData::LoginUID);
        Serve(eAlarmInfoUpdate_REQ, VAlarmInfo(), int16_t{0}, int16_t{0});
    }

    static Ref<SceneObject> InBox(std::string_view path) { return Page::Obj<PageMsgBox>()->Owner()->Find(path); }
    static Ref<SceneObject> InWaiting(std::string_view path) { return PageWaiting::Live()->Owner()->Find(path); }
    static std::string BoxText() { return InBox("Board/Text")->GetComponent<Text>()->GetText(); }

    PeerSocket listener = PeerSocket::Listen();
    VNetClient& client = VNetClient::Obj();
};

TEST_F(NetFailedRequest, AReplyTooShortForItsHandlerEndsTheWaitWithTheNetworkError) {
    AccountRequests::AttendRewardReceipt_REQ();
    EXPECT_TRUE(Page::Obj<PageWaiting>());
    Answer(eAttendRewardReceipt_REQ, VEvent(eAttendRewardReceipt_ACK));
    EXPECT_FALSE(Page::Obj<PageWaiting>());
    EXPECT_EQ(BoxText(), STR::Get("UI_0850"));
}

TEST_F(NetFailedRequest, ALoginThatTheServerCannotReadTheAccountForSaysSo) {
    LoginRequests::AccountLogin_REQ("guest-1", ELoginType::Guest, "", "-", 0, "-");
    VEvent refusal(eAccountLogin_ACK);
    refusal.Write(VError::eFRET_DB_EXCEPTION_HANDLED);
    Answer(eAccountLogin_REQ, std::move(refusal), /*refused*/ true);

    std::string toasts;
    if (const Ref<SceneObject> shown = SceneObject::FindInScenes("SystemMsg"))
        for (const Ref<Text> text : shown->GetComponentsInChildren<Text>()) toasts += text->PlainText() + "|";
    EXPECT_THAT(toasts, testing::HasSubstr(STR::Get("UI_ACCOUNT_UNREADABLE")));
    EXPECT_THAT(toasts, testing::Not(testing::HasSubstr(STR::Get("eFRET_DB_EXCEPTION_HANDLED"))));
}

TEST_F(NetFailedRequest, AChangeWhoseReplyIsLostReadsTheAccountAgainBeforeThePlayerCanAct) {
    AccountData::LoginUID = "guest-1";
    LoginRequests::AccountLogin_REQ(AccountData::LoginUID, ELoginType::Guest, "", "-", 0, "-");
    ServeAccount(1000);
    ASSERT_EQ(AccountData::Gold(), 1000);

    ShopRequests::Pull_REQ(1, /*bFree*/ true);
    Answer(ePull_REQ, std::nullopt);
    EXPECT_TRUE(PageWaiting::Live()) << "the player waits for the account";
    EXPECT_FALSE(Page::Obj<PageMsgBox>());
    ServeAccount(700);
    EXPECT_EQ(AccountData::Gold(), 700);
    EXPECT_FALSE(PageWaiting::Live());
    EXPECT_EQ(BoxText(), STR::Get("UI_ACCOUNT_REREAD"));
    CanvasTest::Tap(CanvasTest::CentreOf(InBox("Board/BtnConfirm")));
    EXPECT_TRUE(StepUntil([] { return bool(SceneChanger::single); }, 1)) << "every screen is built again";
}

// The server gives every login a new code. What the lobby asks for on its own while the account is read again goes
// behind that login, and must carry the code of its answer: with the old one it was refused as signed out, and the
// box of that closed the game.
TEST_F(NetFailedRequest, WhatIsAskedWhileTheAccountIsReadAgainCarriesTheCodeThatTheReadingGives) {
    AccountData::LoginUID = "guest-1";
    LoginRequests::AccountLogin_REQ(AccountData::LoginUID, ELoginType::Guest, "", "-", 0, "-");
    ServeAccount(1000);

    GarageRequests::CarSell_REQ({5});
    listener.Accept().ReadPacket();  // and hangs up
    ASSERT_TRUE(Eventually([&] { return client.GetEvtState(eCarSell_REQ) != VNetClient::EEvtState::eSendReq; }));
    ASSERT_TRUE(StepUntil([&] { return client.GetEvtState(eAccountLogin_REQ) == VNetClient::EEvtState::eSendReq; }, 1));
    AccountRequests::AlarmInfoUpdate_REQ();

    VAccountInfo account;
    account.m_nAccountUID = 4711;
    account.m_strNick = "Comet";
    account.m_sAuthCode = 7;
    Serve(eAccountLogin_REQ, account, VDailyInitInfo(), false, Dictionary<int32_t, std::string>());
    for (int alarms = 0; alarms < 2; ++alarms)
        EXPECT_EQ(Serve(eAlarmInfoUpdate_REQ, VAlarmInfo(), int16_t{0}, int16_t{0}).authCode, 7);
    EXPECT_FALSE(Page::Obj<PageMsgBox>() && BoxText() == STR::Get("eFRET_WRONG_AUTH_CODE"));
    EXPECT_EQ(errors.Take("eCarSell_REQ"), 1);
}

TEST_F(NetFailedRequest, AnAccountThatCouldNotBeReadIsReadBeforeTheNextChange) {
    AccountData::LoginUID = "guest-1";
    LoginRequests::AccountLogin_REQ(AccountData::LoginUID, ELoginType::Guest, "", "-", 0, "-");
    ServeAccount(1000);

    AccountRequests::OnEventList_REQ();
    Answer(eEventList_REQ, std::nullopt);
    EXPECT_EQ(BoxText(), STR::Get("UI_0850")) << "a question that went unanswered changed nothing";
    PageMgr::Remove<PageMsgBox>();

    // The server goes away with the change, for longer than the reading waits: the box says that the account is still
    // to be read, and reads it at its OK; while the server is away still, at the next change.
    GarageRequests::CarSell_REQ({5});
    PeerSocket connection = listener.Accept();
    connection.ReadPacket();
    GoAway();
    connection.Close();
    Unanswered(eCarSell_REQ);
    Unanswered(eAccountLogin_REQ);
    EXPECT_EQ(BoxText(), STR::Get("UI_ACCOUNT_REREAD_LATER"));
    EXPECT_EQ(PageMgr::GetPageCount(), 1) << "that box alone, with no other under it";
    CanvasTest::Tap(CanvasTest::CentreOf(InBox("Board/BtnConfirm")));
    Unanswered(eAccountLogin_REQ);
    EXPECT_FALSE(Page::Obj<PageMsgBox>()) << "the player is not held in the box";

    GarageRequests::CarSell_REQ({5});
    Unanswered(eAccountLogin_REQ);
    EXPECT_EQ(BoxText(), STR::Get("UI_ACCOUNT_REREAD_LATER"));
    PageMgr::Remove<PageMsgBox>();
    StepSeconds(1);

    ComeBack();
    ShopRequests::Pull_REQ(1, /*bFree*/ true);
    ServeAccount(700);
    EXPECT_EQ(BoxText(), STR::Get("UI_ACCOUNT_REREAD"));
    EXPECT_EQ(AccountData::Gold(), 700);
}

// The server answers the reading of the account, but cannot read it: the account is no surer than before, and is read
// at the box's OK or in place of the next change, where every change after that refusal went nowhere, without a word.
TEST_F(NetFailedRequest, AReadingOfTheAccountThatTheServerRefusesIsReadAgainAsOneThatWentUnanswered) {
    AccountData::LoginUID = "guest-1";
    LoginRequests::AccountLogin_REQ(AccountData::LoginUID, ELoginType::Guest, "", "-", 0, "-");
    ServeAccount(1000);

    GarageRequests::CarSell_REQ({5});
    Answer(eCarSell_REQ, std::nullopt);
    VEvent refusal(eAccountLogin_ACK);
    refusal.Write(VError::eFRET_DB_EXCEPTION_HANDLED);
    Answer(eAccountLogin_REQ, std::move(refusal), /*refused*/ true);
    EXPECT_EQ(BoxText(), STR::Get("UI_ACCOUNT_REREAD_LATER"));
    PageMgr::Remove<PageMsgBox>();
    StepSeconds(1);

    ShopRequests::Pull_REQ(1, /*bFree*/ true);
    ServeAccount(700);
    EXPECT_EQ(BoxText(), STR::Get("UI_ACCOUNT_REREAD"));
    EXPECT_EQ(AccountData::Gold(), 700);
}

// The server carries out a race's finish, and then the reading of the account that follows it, twice, each of which
// gives the account a new code, but their answers are lost. The game logs in until it has an answer, saying why the
// player waits, and what the lobby asks meanwhile goes behind that answer with its code: with the old one it was
// refused as signed out, and the box of that closed the game. Only then does it say that the account has been read,
// where it said so at once, and lead out of the race.
TEST_F(NetFailedRequest, AFinishAndAReadingWhoseAnswersAreLostLogInUntilAnswered) {
    AccountData::LoginUID = "guest-1";
    LoginRequests::AccountLogin_REQ(AccountData::LoginUID, ELoginType::Guest, "", "-", 0, "-");
    ServeAccount(1000);
    Enter();
    ASSERT_TRUE(StepUntil([] { return !SceneChanger::single; }));

    RaceRequests::RaceFinish_REQ(1, ClipField, ETrackDifficulty::Day, 1, 60, {60}, ERaceBonusType::None, 0, 0, 0, 0, 0);
    Answer(eRaceFinish_REQ, std::nullopt);
    EXPECT_FALSE(Page::Obj<PageMsgBox>()) << "nothing is said of the account before it is read";
    for (int lost = 0; lost < 2; ++lost) {
        PeerSocket connection = listener.Accept();
        EXPECT_EQ(EnumName(GameRequest::Decode(connection.ReadPacket()).event.m_eEventID), "eAccountLogin_REQ");
        connection.Close();
        ASSERT_TRUE(Eventually([&] { return errors.Take("SendEvt Error : eAccountLogin_REQ") == 1; }));
        StepSeconds(1);
        ASSERT_TRUE(PageWaiting::Live()) << "the player waits for the account";
        EXPECT_TRUE(InWaiting("Note")->ActiveInHierarchy());
        EXPECT_EQ(InWaiting("Note/Panel/Text")->GetComponent<Text>()->GetText(), STR::Get("UI_ACCOUNT_REREAD_LATER"));
        EXPECT_FALSE(Page::Obj<PageMsgBox>());
        AccountRequests::AlarmInfoUpdate_REQ();  // what the lobby asks on its own meanwhile
    }

    VAccountInfo account;
    account.m_nAccountUID = 4711;
    account.m_strNick = "Comet";
    account.m_nGold = 1200;
    account.m_sAuthCode = 7;
    Serve(eAccountLogin_REQ, account, VDailyInitInfo(), false, Dictionary<int32_t, std::string>());
    for (int alarms = 0; alarms < 3; ++alarms)
        EXPECT_EQ(Serve(eAlarmInfoUpdate_REQ, VAlarmInfo(), int16_t{0}, int16_t{0}).authCode, 7);
    EXPECT_EQ(AccountData::Gold(), 1200);
    EXPECT_FALSE(PageWaiting::Live());
    EXPECT_EQ(BoxText(), STR::Get("UI_ACCOUNT_REREAD"));
    CanvasTest::Tap(CanvasTest::CentreOf(InBox("Board/BtnConfirm")));
    EXPECT_TRUE(StepUntil([] { return bool(SceneChanger::single); }, 1)) << "out of the race";
}

TEST_F(NetFailedRequest, AChangeLostInARaceSaysSoAndLeavesTheRaceRunning) {
    AccountData::LoginUID = "guest-1";
    LoginRequests::AccountLogin_REQ(AccountData::LoginUID, ELoginType::Guest, "", "-", 0, "-");
    ServeAccount(1000);
    Enter();
    ASSERT_TRUE(StepUntil([] { return !SceneChanger::single; }));

    RaceRequests::PVPNormalFinish_REQ(1);
    Answer(ePVPNormalFinish_REQ, std::nullopt);
    ServeAccount(700);
    EXPECT_EQ(AccountData::Gold(), 700);
    EXPECT_FALSE(PageWaiting::Live());
    ASSERT_TRUE(Page::Obj<PageMsgBox>()) << "the player hears that it may have gone through";
    EXPECT_EQ(BoxText(), STR::Get("UI_ACCOUNT_REREAD"));
    CanvasTest::Tap(CanvasTest::CentreOf(InBox("Board/BtnConfirm")));
    StepSeconds(1);
    EXPECT_FALSE(SceneChanger::single) << "the race is left as the player leaves it";
    EXPECT_TRUE(Race::single);
}

TEST_F(NetFailedRequest, ALostRefusedOrShortFinishShowsTheErrorAndAWayOutOfTheRace) {
    Enter();
    ASSERT_TRUE(StepUntil([] { return !SceneChanger::single; }));
    VEvent refusal(eRaceFinish_ACK);
    refusal.Write(VError::eFRET_FAILED);
    std::pair<std::optional<VEvent>, std::string> cases[] = {
        {std::nullopt, "UI_0850"}, {std::move(refusal), "eFRET_FAILED"}, {VEvent(eRaceFinish_ACK), "UI_0850"}};

    for (auto& [reply, textKey] : cases) {
        RaceRequests::RaceFinish_REQ(1, ClipField, ETrackDifficulty::Day, 1, 60, {60}, ERaceBonusType::None, 0, 0, 0, 0,
                                     0);
        Answer(eRaceFinish_REQ, std::move(reply), textKey.starts_with("eFRET_"));
        EXPECT_EQ(BoxText(), STR::Get(textKey));
    }
    CanvasTest::Tap(CanvasTest::CentreOf(InBox("Board/BtnConfirm")));
    EXPECT_TRUE(StepUntil([] { return bool(SceneChanger::single); }, 1));
}

}  // namespace
