/*
 * Drives the clan-joining screen in two ways: its static name functions take plain strings, and
 * the spawned screen talks to a scripted server on a loopback socket. The fixture logs in an
 * account whose gold just covers the cost of a clan, so that the other name rules can be reached.
 * The server test plays both ends in one thread, so the replies must be served in the order in
 * which the screen asks.
 */
#include "data/Data.h"
#include "data/VDictStaticInfo.h"
#include "engine/canvas/InputField.h"
#include "net/GameTransport.h"
#include "net/ScriptedPeer.h"
#include "net/VNetClient.h"
#include "social/ClanJoin.h"
#include "ui/AccountPageTest.h"
#include "wire/ClanRecords.h"

using namespace Tolvenmark;

namespace {

using Problem = ClanJoin::ENameProblem;

class ClanJoinTest : public AccountPageTest {
protected:
    ClanJoinTest() {
        // Exactly the cost, so the gold rule passes at its limit. One coin less, as set in the
        // first test, gives Problem::Gold.
        account.m_nGold = Data::Static().m_nClanCreateGold;
        LogIn();
    }
};

// A letter beyond the Latin ones counts two units of the sixteen: eight Korean letters pass and nine do not.
TEST_F(ClanJoinTest, ChecksANameByTheFirstRuleThatItBreaks) {
    // In UTF-8 these eight letters take 24 bytes, so a limit of sixteen bytes would wrongly refuse
    // a name that must pass.
    const std::string eight = "가나다라마바사아";
    for (const auto& [name, problem] : {std::pair<std::string, Problem>{"", Problem::Empty},
                                        {" Comets", Problem::Blank},
                                        {"Com ets", Problem::Blank},
                                        {"ADMINS", Problem::BanWord},
                                        {"ab", Problem::Length},
                                        {"abcdefghijklmnopq", Problem::Length},
                                        {eight + "자", Problem::Length},
                                        {eight, Problem::None},
                                        {"abc", Problem::None}})
        EXPECT_EQ(ClanJoin::NameProblem(name), problem) << name;

    account.m_nGold = Data::Static().m_nClanCreateGold - 1;
    LogIn();
    EXPECT_EQ(ClanJoin::NameProblem("Comets"), Problem::Gold) << "a search asks for the gold as well";
    // This name breaks two rules at once, the blank and the missing gold, so the result shows
    // which is checked first.
    EXPECT_EQ(ClanJoin::NameProblem("Com ets"), Problem::Blank) << "blanks come first";
}

TEST_F(ClanJoinTest, SendsANameWithoutItsTrailingBlanks) {
    // A leading blank stays, for NameProblem to report as Blank, while a name of nothing but
    // blanks becomes empty.
    EXPECT_EQ(ClanJoin::TrimEnd("Comets  "), "Comets");
    EXPECT_EQ(ClanJoin::TrimEnd(" Comets"), " Comets");
    EXPECT_EQ(ClanJoin::TrimEnd("   "), "");
}

std::shared_ptr<VClanInfo> Clan(int32_t uid, std::string name) {
    auto clan = std::make_shared<VClanInfo>();
    clan->m_nClanUID = uid;
    clan->m_strClanName = std::move(name);
    return clan;
}

// Shown again, as when the clan that the player was in gives way to it, the screen asks again for the list that it
// showed: a clan gone since drops out of it, and a search stays a search.
TEST_F(ClanJoinTest, AsksAgainForTheListThatItShowedWhenItShowsAgain) {
    // The comma runs UseTestKeys before the client is first fetched.
    VNetClient& client = (UseTestKeys(), VNetClient::Obj());
    PeerSocket listener = PeerSocket::Listen();
    client.SetServerIPPort("127.0.0.1", listener.Port());
    // Serves one request on a connection of its own and returns the name searched for, or an empty
    // string for another request.
    const auto answer = [&](EEventID request, VEvent reply) {
        PeerSocket connection = listener.Accept();
        GameRequest asked = GameRequest::Decode(connection.ReadPacket());
        EXPECT_EQ(asked.event.m_eEventID, request);
        connection.Write(GameReply{std::move(reply)}.Encode());
        EXPECT_TRUE(StepUntil([&] { return client.GetEvtState(request) != VNetClient::EEvtState::eSendReq; }));
        // Gives the screen time to build its rows from the reply before a test reads them.
        StepSeconds(1);
        return asked.event.m_eEventID == EEventID::eClanSearch_REQ ? asked.event.Read().Take<std::string>() : "";
    };
    const auto recommend = [](RecordList<VClanInfo> clans) {
        return VEvent::Of(EEventID::eClanList_ACK, VClanInfo(), RecordList<VClanUserInfo>(), std::move(clans), false,
                          false);
    };
    const Ref<ClanJoin> join =
        Spawn("Join: {use: social/_ClanJoin, width: 720, height: 1100}")->GetComponent<ClanJoin>();
    StepSeconds(0.5f);
    answer(EEventID::eClanList_REQ, recommend({Clan(1, "Ashes"), Clan(2, "Embers")}));
    EXPECT_THAT(Read(join, "Join/Clans/Content"), testing::HasSubstr("Ashes"));

    join->Owner()->Find("Join/Search/Input")->GetComponent<InputField>()->SetText("Comets");
    join->OnSearch();
    EXPECT_EQ(answer(EEventID::eClanSearch_REQ,
                     VEvent::Of(EEventID::eClanSearch_ACK, RecordList<VClanInfo>{Clan(3, "Comets")})),
              "Comets");
    EXPECT_THAT(Read(join, "Join/Clans/Content"), testing::HasSubstr("Comets"));

    // Hiding and showing stands for the return to the screen; no search is called here, so the
    // request comes from the activation itself.
    join->Owner()->SetActive(false);
    join->Owner()->SetActive(true);
    EXPECT_EQ(answer(EEventID::eClanSearch_REQ, VEvent::Of(EEventID::eClanSearch_ACK, RecordList<VClanInfo>())),
              "Comets")
        << "the same search";
    EXPECT_EQ(Read(join, "Join/Empty"), STR::Get("UI_0214")) << "the clan of the search is gone";
    EXPECT_EQ(join->Owner()->Find("Join/Search/Input")->GetComponent<InputField>()->GetText(), "Comets")
        << "the name that the list answers stands in the field";

    // Leaves the search, so the next showing must ask for eClanList_REQ instead.
    join->OnRefreshRecommend();
    answer(EEventID::eClanList_REQ, recommend({Clan(1, "Ashes"), Clan(2, "Embers")}));
    join->Owner()->SetActive(false);
    join->Owner()->SetActive(true);
    answer(EEventID::eClanList_REQ, recommend({Clan(1, "Ashes")}));
    EXPECT_THAT(Read(join, "Join/Clans/Content"), testing::Not(testing::HasSubstr("Embers")))
        << "the recommended list again, without the clan gone";
    listener.Close();
    // The client is reached through a static accessor and would otherwise keep the port of the
    // closed listener.
    VNetClient::Clear();
}

}  // namespace
