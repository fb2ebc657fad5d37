/*
 * Exercises the debug gesture, the withdrawal, language and customer pages, and the words of the
 * event tab. Static functions are called directly with worked inputs, while the page tests add a
 * live page, step time, then read or tap it. One withdrawal test also plays the server: its
 * listener supplies the port, the page's confirm sends a request there, and a scripted refusal
 * comes back through the shared VNetClient. That client needs its keys and port before the
 * confirm, and is cleared at the end.
 */
#include "account/AccountDataRecord.h"
#include "account/AccountDataServers.h"
#include "account/AccountFixture.h"
#include "data/ShippedData.h"
#include "engine/canvas/InputField.h"
#include "engine/core/Device.h"
#include "engine/core/Settings.h"
#include "net/GameTransport.h"
#include "net/ScriptedPeer.h"
#include "net/VNetClient.h"
#include "service/PageCustomer.h"
#include "service/PageDebugMenu.h"
#include "service/PageEvent.h"
#include "service/PageLanguageList.h"
#include "service/PageWithDrawal.h"
#include "ui/AccountPageTest.h"
#include "ui/PageMsgBox.h"
#include "ui/SystemMsg.h"

using namespace Tolvenmark;

namespace {

using Tolvenmark::DateTime;

constexpr float screenHeight = 1280;
// The digits name points already drawn, counted from 0. PP is the press, RD and LD ask for a place
// below an earlier point and to its right or left, and 0-6 compares the first point with the
// seventh. Y grows upwards, so going from 1200 to 1100 is a step down.
constexpr std::string_view zigzag = "PP00 RD00 LD11 RD22 LD33 RD44 LD55 0-6";

/// Draws the points with the pointer held, one a frame, after pressing on the first.
bool Draw(CheckPattern::Tracker& tracker, std::initializer_list<Vector2> points) {
    bool fired = false;
    bool first = true;
    for (const Vector2 point : points) {
        // The |= does not short-circuit, so the tracker still gets the remaining points after it
        // has fired.
        fired |= tracker.Step(/*pressed*/ first, /*held*/ true, point, screenHeight);
        first = false;
    }
    return fired;
}

TEST(DebugGesture, FiresOnTheWholeZigzagOnly) {
    const auto code = CheckPattern::Parse(zigzag);
    ASSERT_TRUE(code);
    // One tracker serves all three drawings, so the checks of approval also show what one drawing
    // leaves for the next.
    CheckPattern::Tracker tracker{*code, {}};
    // Seven points, then the last place once more. They fall from 1200 to 400, which is 800 of the
    // screen's 1280 and enough; the next drawing falls from 1200 to 900, only 300, and fails.
    const std::initializer_list<Vector2> whole = {{360, 1200}, {420, 1100}, {300, 1000}, {420, 900},
                                                  {300, 800},  {420, 600},  {300, 400},  {300, 400}};
    EXPECT_TRUE(Draw(tracker, whole));
    EXPECT_TRUE(tracker.approval.empty());

    // Too short a span: the seven points are there, but the last lies too little below the first.
    EXPECT_FALSE(
        Draw(tracker,
             {{360, 1200}, {420, 1150}, {300, 1100}, {420, 1050}, {300, 1000}, {420, 950}, {300, 900}, {300, 900}}));
    EXPECT_TRUE(tracker.approval.empty()) << "a failed final test starts afresh";

    // A step in the wrong direction is no step.
    EXPECT_FALSE(Draw(tracker, {{360, 1200}, {300, 1100}}));
    // Going from x 360 to 300 is a move left where the second step wants right, so only the press
    // is kept.
    EXPECT_EQ(tracker.approval.size(), 1u);
}

TEST(DebugGesture, ALiftedFingerKeepsThePointsUntilTheNextPress) {
    CheckPattern::Tracker tracker{*CheckPattern::Parse(zigzag), {}};
    Draw(tracker, {{360, 1200}, {420, 1100}, {300, 1000}});
    // From (300, 1000) to (420, 900) is just the step right and down that is due next, yet it does
    // not count because the finger is up.
    EXPECT_FALSE(tracker.Step(false, /*held*/ false, {420, 900}, screenHeight));
    EXPECT_EQ(tracker.approval.size(), 3u);
    tracker.Step(/*pressed*/ true, true, {100, 100}, screenHeight);
    ASSERT_EQ(tracker.approval.size(), 1u);
    EXPECT_EQ(tracker.approval[0], Vector2(100, 100));
}

TEST(DebugGesture, RefusesTextsThatAreNoGesture) {
    // Besides the case noted below, these fail for having no steps or too few, for naming point 9
    // where only 0 to 6 exist, for the unknown direction XD, and for a final test without its
    // dash.
    for (const std::string_view bad :
         {"", "PP00 RD00", "PP00 RD00 LD11 RD22 LD33 RD44 LD55 0-9", "PP00 XD00 LD11 RD22 LD33 RD44 LD55 0-6",
          "PP00 RD01 LD11 RD22 LD33 RD44 LD55 0-6",  // a point not yet drawn
          "PP00 RD00 LD11 RD22 LD33 RD44 LD55 06"})
        EXPECT_FALSE(CheckPattern::Parse(bad)) << bad;
}

TEST(DebugPage, NamesAnUnknownProcessor) {
    // A speed of 0 counts as unknown, and the number after the X is still shown.
    EXPECT_EQ(PageDebugMenu::ProcessorText(0, 8), "Unknown CPU X 8");
    EXPECT_EQ(PageDebugMenu::ProcessorText(2400, 4), "2400Mhz X 4");
}

TEST(Withdrawal, ClanActionsOpenAtFiveKoreanTime) {
    // 05:30 in Korea is 20:30 UTC the day before; from five to six the same day's opening stands.
    const auto utc = [](int day, int hour, int minute) {
        return DateTime::FromDate(2026, 3, day, hour, minute, 0, DateTime::Kind::Utc);
    };
    EXPECT_EQ(PageWithDrawal::NextClanActionTime(utc(9, 20, 30)), utc(9, 20, 0));
    // Korea is nine hours ahead: 21:00 UTC on the 9th is 06:00 on the 10th, when the day's opening
    // no longer stands. The next is 05:00 on the 11th, which is 20:00 UTC on the 10th. Noon in
    // Korea on the 10th gives the same.
    EXPECT_EQ(PageWithDrawal::NextClanActionTime(utc(9, 21, 0)), utc(10, 20, 0));
    EXPECT_EQ(PageWithDrawal::NextClanActionTime(utc(10, 3, 0)), utc(10, 20, 0));
}

class WithdrawalPage : public AccountPageTest {};

TEST_F(WithdrawalPage, SaysWhenTomorrowsOpeningComesInAWholeSentence) {
    LoadShippedTexts(NatCode::English);
    // The time is filled into one text and the result into another, so this checks that the two
    // join into one sentence.
    EXPECT_EQ(STR::Get("UI_0320", STR::Get("UI_0811", "20:00")),
              "After dispersing, you can found a clan again at 20:00 tomorrow.");
}

// Once the word is typed, the page asks the server; a refusal leaves it open.
TEST_F(WithdrawalPage, AsksTheServerOnceTheWordIsTyped) {
    // The comma operator makes sure that the test keys are set before the client is fetched.
    VNetClient& client = (UseTestKeys(), VNetClient::Obj());
    PeerSocket listener = PeerSocket::Listen();
    client.SetServerIPPort("127.0.0.1", listener.Port());
    for (const auto [kind, language, request] :
         {std::tuple{PageWithDrawal::EType::EWithDrawClan, NatCode::English, EEventID::eClanWithdrawal_REQ},
          {PageWithDrawal::EType::EDisperseClan, NatCode::Korean, EEventID::eClanDisperse_REQ}}) {
        LoadShippedTexts(language);
        const auto page = PageMgr::Add<PageWithDrawal>();
        page->Set(kind);
        StepSeconds(1);
        // The word is taken from the page itself, as each pass runs in another language.
        page->Owner()->GetComponentInChildren<InputField>()->SetText(page->ConfirmWord());
        Inspect(page, "clan-withdrawal-" + EnumName(language));
        page->OnConfirm();
        PeerSocket connection = listener.Accept();
        EXPECT_EQ(GameRequest::Decode(connection.ReadPacket()).event.m_eEventID, request);
        // A reply's id is its request's id plus one.
        VEvent refused(EEventID{ToInt(request) + 1});
        refused.m_eRetValue = VError::eFRET_CLAN_MASTER_NOT_WITHDRAW;
        connection.Write(GameReply{std::move(refused)}.Encode());
        // Once the state leaves eSendReq the client has dealt with the reply; looking at the page
        // sooner would prove nothing about the refusal.
        EXPECT_TRUE(StepUntil([&] { return client.GetEvtState(request) != VNetClient::EEvtState::eSendReq; }));
        StepSeconds(1);
        EXPECT_TRUE(Page::Obj<PageWithDrawal>()) << EnumName(request);
        // Box and page go before the next pass adds a page of the same type, so that its Page::Obj
        // check cannot find this one.
        PageMgr::Remove<PageMsgBox>();
        PageMgr::Remove(page);
        StepSeconds(4);
    }
    listener.Close();
    VNetClient::Clear();
}

class LanguagePage : public AccountPageTest {};

TEST_F(LanguagePage, NamesEachLanguageInItsOwnWordsAndInEnglish) {
    const auto page = PageMgr::Add<PageLanguageList>();
    StepSeconds(1);
    EXPECT_EQ(Read(page, "Board/LanguageList"),
              "한국어 (Korean)|English|日本語 (Japanese)|中國語 (Chinese)|Deutsch (German)");
    Inspect(page, "languages");
    // Rows count from 1 here, so Row5 is the fifth name, Deutsch.
    Tap(CentreOf(page->Owner()->Find("Board/LanguageList/Row5")));
    StepSeconds(1);
    EXPECT_THAT(Read(Page::Obj<PageMsgBox>()), testing::HasSubstr("Change the language to Deutsch (German)?"));
}

class CustomerForm : public AccountTest {};

TEST_F(CustomerForm, SendsItsKeysInOrderWithEveryValueEscaped) {
    Settings::Current().customerServiceUrl = "https://help.example/consult";
    Device::Current().model = "Desk & Chair";
    Device::Current().operatingSystem = "Linux 6.1 (x86_64)";
    Device::Current().operatingSystemFamily = "Linux";
    account.m_nAccountUID = 12345;
    account.m_strNick = "O'Comet";
    AccountData::SetAccountInfo(account);
    AccountData::SetSelectedServer(3);
    // The comparison stops before gameVersion, so that key and whatever follows it are not
    // checked. Server 3 and account 12345 are joined by a bar, escaped as %7C. The & in the model
    // must become %26, or it would start a new key.
    EXPECT_EQ(PageCustomer::RequestAddress().substr(0, PageCustomer::RequestAddress().find("&gameVersion=")),
              "https://help.example/consult?gameCode=cindervault&consultCn=3%7C12345&consultUserPinId=O%27Comet"
              "&device=Desk%20%26%20Chair&osType=Linux%206.1%20%28x86_64%29&osVersion=Linux");
}

TEST(EventPage, FallsBackToFixedWordsForAnUnknownDoubleEvent) {
    EXPECT_EQ(PageEvent::GetDoubleTypeTab(Tolvenmark::EEventDoubleType::None), "Event Tab Name");
    EXPECT_EQ(PageEvent::GetDoubleTypeTab(Tolvenmark::EEventDoubleType::RaceExp),
              "D<size='25'>ouble</size> T<size='25'>rohpy</size> S<size='25'>eason</size>");
}

}  // namespace
