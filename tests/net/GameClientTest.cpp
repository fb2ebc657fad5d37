/*
 * Tests the game client from end to end: the bytes it sends and accepts, its behaviour when the
 * server fails, and what the replies change in the account. Requests are queued by the request
 * functions and exchanged one after another on the client's own thread, while the test plays the
 * server through a listening socket. Handlers run when the test calls Dispatch, so a test serves a
 * request, dispatches, and then reads the global account state. Tests that need an account call
 * LogIn first, which also serves the alarm request that follows a login. The clan tests at the end
 * build on the same fixture with a clan already listed.
 */
#include <gmock/gmock.h>

#include <future>
#include <mutex>
#include <set>

#include "account/AccountDataClan.h"
#include "account/AccountDataCurrencies.h"
#include "account/AccountDataDaily.h"
#include "account/AccountDataFriends.h"
#include "account/AccountDataFuel.h"
#include "account/AccountDataMissions.h"
#include "account/AccountDataModes.h"
#include "account/AccountDataOwned.h"
#include "account/AccountDataServers.h"
#include "account/AccountDataServices.h"
#include "account/AccountOption.h"
#include "account/FriendInfo.h"
#include "account/GameServerInfo.h"
#include "account/ServerListInfo.h"
#include "data/RemainTime.h"
#include "net/AccountRequests.h"
#include "net/ClanRaceRequests.h"
#include "net/ClanRequests.h"
#include "net/FriendRequests.h"
#include "net/GameReplies.h"
#include "net/GameTransport.h"
#include "net/GrandPrixRequests.h"
#include "net/LoginRequests.h"
#include "net/NetTest.h"
#include "net/PartTimeRequests.h"
#include "net/RaceRequests.h"
#include "ui/BroadCaster.h"
#include "wire/CarRecords.h"

using namespace Tolvenmark;

namespace {

using enum EEventID;
using enum VNetClient::EEvtState;

// The amount is the new balance and not a sum to add: where replies of 500 and then 700 are served
// below, the account ends at 700.
VItemList GoldOf(int32_t gold) {
    VItemList items;
    items.m_listMoneyInfo = {std::make_shared<VItemInfo>(EItemType::Gold, -1, gold)};
    return items;
}

class NetGameClient : public NetTest {
protected:
    NetGameClient() { client.SetServerIPPort("127.0.0.1", listener.Port()); }

    // Blocks until the client connects. The accepted socket replaces the one before it, so a reply
    // has to be written before the next request is taken.
    GameRequest NextRequest() {
        connection = listener.Accept();
        return GameRequest::Decode(connection.ReadPacket());
    }

    // Waits for the client's thread to finish the exchange, then runs the handlers on this one.
    // ASSERT_TRUE leaves just this helper, so after a timeout the calling test still goes on to
    // its own checks.
    void AwaitAndDispatch(EEventID requestID) {
        ASSERT_TRUE(Eventually([&] { return client.GetEvtState(requestID) != eSendReq; }));
        while (client.Dispatch()) {
        }
    }

    /// Takes the next request, which must be that one, and answers with these fields.
    template <class... Field>
    GameRequest Serve(EEventID requestID, const Field&... fields) {
        GameRequest request = NextRequest();
        EXPECT_EQ(EnumName(request.event.m_eEventID), EnumName(requestID));
        // The reply's id is the request's plus one. The field types have to match what the handler
        // reads, which is why callers spell out widths such as int16_t{0}.
        connection.Write(GameReply{VEvent::Of(EEventID{ToInt(requestID) + 1}, fields...)}.Encode());
        AwaitAndDispatch(requestID);
        return request;
    }

    // Requests arrive in the order they were made. This sends a harmless one and requires it to be
    // the next to arrive; a stray request before it would be taken in its place and fail the name
    // check in Serve.
    void ExpectNothingElseWasSent() {
        RaceRequests::PVPNormalFinish_REQ(1);
        Serve(ePVPNormalFinish_REQ);
    }

    // The login's handler asks for the alarms by itself, so that request must be served here or it
    // would turn up as the next one in the test. Its header shows that the uid and code from the
    // login reply are in use.
    void LogIn(std::string country = "KR") {
        VAccountInfo account = FullGarage();
        account.m_sAccountLv = 1;
        account.m_sAuthCode = 99;
        account.m_strCountryCode = std::move(country);
        LoginRequests::AccountLogin_REQ("id", ELoginType::Guest, "", "-", 0, "-");
        Serve(eAccountLogin_REQ, account, VDailyInitInfo(), false, Dictionary<int32_t, std::string>());
        const GameRequest next = Serve(eAlarmInfoUpdate_REQ, VAlarmInfo(), int16_t{0}, int16_t{0});
        EXPECT_EQ(std::pair(next.accountUID, next.authCode), (std::pair<int32_t, int16_t>(4711, 99)));
    }

    void FinishRace() {
        RaceRequests::RaceFinish_REQ(1, 2, ETrackDifficulty::Day, 1, 60, {60}, ERaceBonusType::None, 0, 0, 0, 0, 0);
    }

    // Answers FinishRace, whose track is 2 and whose time is 60. The fields after the gold are
    // track 2 and difficulty 3, then this record and the best time before it.
    void ServeFinish(float record, float bestBefore, int32_t gold) {
        Serve(eRaceFinish_REQ, GoldOf(gold), int16_t{2}, uint8_t{3}, record, bestBefore, true, uint8_t{1}, 10, 20,
              uint8_t{1}, int64_t{1}, 0, int16_t{7});
    }

    VNetClient& client = VNetClient::Obj();
    PeerSocket connection;
};

// The first four bytes give the length of the whole packet, themselves included: 0x27 is 39, made
// of 4 for the length, 13 of header and 22 (0x16) of body. Texts carry a two-byte count, so "id"
// is 0200 6964. Numbers are little-endian.
TEST_F(NetGameClient, SpeaksTheWireFormatHoweverTheReplyArrives) {
    LoginRequests::AccountLogin_REQ("id", ELoginType::Google, "t", "-", 2, "");
    AccountRequests::WorldMapAlarmInfo_REQ();
    connection = listener.Accept();
    EXPECT_EQ(
        connection.ReadPacket(),
        Scrambled("27000000", "0000 FFFFFFFF 0000, 00 16000000, 02006964 02 010074 01 01002D 0200000000000000 0000"));
    // Hanging up without a reply fails the login and lets the queued second request go out.
    connection.Close();

    NextRequest();
    EXPECT_EQ(client.GetEvtState(eWorldMapAlarmInfo_REQ), eSendReq);
    // 0x11 is 17 bytes in all. Id 0x39 is 57, the alarm reply, and its two-byte body 0300 is the
    // reward count of 3 expected below.
    connection.Trickle(Scrambled("11000000", "3900 0000, 00 02000000 0300, 0000"));
    AwaitAndDispatch(eWorldMapAlarmInfo_REQ);
    EXPECT_EQ(client.GetEvtState(eWorldMapAlarmInfo_REQ), eReceiveComplete);
    EXPECT_EQ(AccountData::GPRewardCount(), 3);
    EXPECT_EQ(errors.Take("VNetClient SendEvt Error : eAccountLogin_REQ"), 1);
}

TEST_F(NetGameClient, CompressesOnlyLongBodiesThatShrink) {
    const auto flagOf = [](const ByteList& content) {
        ByteList packet = GameRequest{VEvent::Of(eGhostPlaySave_REQ, content)}.Encode();
        EXPECT_EQ(GameRequest::Decode(packet).event.Read().Take<ByteList>(), content);
        // The flag follows four bytes of length and eight of id, uid and code. The payload is
        // XORed with the key from its own first byte, so payload byte 8 is undone with key byte 8.
        return packet[4 + 8] ^ testPayloadKey[8];
    };
    EXPECT_EQ(flagOf(ByteList(96)), 0) << "100 bytes with their count";
    // 97 bytes and their four-byte count make 101, one over the limit, and zeros shrink well.
    EXPECT_EQ(flagOf(ByteList(97)), 1);
    // Just as long, but noise does not get smaller, so it goes out as it is.
    EXPECT_EQ(flagOf(Noise(97)), 0);
}

// The finish body is not in argument order: the fourth argument, 4, is written after the bonus
// type (02) and the 5 that follows it. The police body ends in a 01 that is no argument, and the
// country is cut to two letters: "USA" goes as "US", while "K" stays as it is.
TEST_F(NetGameClient, BuildersWhoseBodyIsNotTheirArgumentList) {
    const auto sentBody = [this] {
        const ByteList body = BytesOf(NextRequest().event.m_vBuff);
        // Any reply ends the exchange and lets the next queued request out. Nothing is dispatched
        // here, so it reaches no handler.
        connection.Write(GameReply{VEvent(eGhostPlaySave_ACK)}.Encode());
        return body;
    };
    RaceRequests::RaceFinish_REQ(1, 2, ETrackDifficulty::Rain, 4, 1.f, {2.f}, ERaceBonusType::Fuel, 5, 6, 7, 8, 9);
    RaceRequests::SupportPoliceFinish_REQ(5, 2);
    LoginRequests::NickCreate_REQ("A", "USA");
    LoginRequests::NickCreate_REQ("A", "K");
    EXPECT_EQ(sentBody(),
              Hex("0100000000000000 0200 03 0000803F 06000000 07000000 02 0500 04 010000000040 08000000 0900"));
    EXPECT_EQ(sentBody(), Hex("0500 02 01"));
    EXPECT_EQ(sentBody(), Hex("010041 02005553"));
    EXPECT_EQ(sentBody(), Hex("010041 01004B"));
}

// The cases are, in order: no bytes at all; a packet that promises 17 bytes and stops after 10;
// lengths of 0, -1 and the largest int32; a body said to be 255 bytes in a 15-byte packet; a body
// flagged as compressed that cannot be unpacked; and a well-formed packet with too few fields for
// its handler.
TEST_F(NetGameClient, ABrokenReplyIsANetworkErrorAndChangesNothing) {
    const struct {
        ByteList reply;
        std::string_view logged;
    } cases[] = {
        {{}, "SendEvt Error"},
        {Scrambled("11000000", "B900 0000 00 02"), "SendEvt Error"},
        {Hex("00000000"), "Receive Ex"},
        {Hex("FFFFFFFF"), "Receive Ex"},
        {Hex("FFFFFF7F"), "Receive Ex"},
        {Scrambled("0F000000", "2D00 0000, 00 FF000000 0300"), "Receive Ex"},
        {Scrambled("12000000", "2D00 0000, 01 03000000 451020, 0000"), "Decompress fail : eGPStart_ACK"},
        {GameReply{VEvent::Of(eDynamicDataUpdate_ACK, int16_t{9}, 60, int16_t{9}, 60)}.Encode(),
         "Dropped an unreadable"},
    };
    for (const auto& [reply, logged] : cases) {
        SCOPED_TRACE(testing::PrintToString(reply));
        AccountRequests::DynamicDataUpdate_REQ(0);
        NextRequest();
        connection.Write(reply);
        // Closing matters for the cut-off cases, where the client would otherwise wait for the
        // remaining bytes until its time ran out.
        connection.Close();
        AwaitAndDispatch(eDynamicDataUpdate_REQ);
        EXPECT_EQ(client.GetEvtState(eDynamicDataUpdate_REQ), eNetworkError);
        // The last case does carry a fuel of 9. It must not be stored, so the handler has to read
        // all its fields before it changes anything.
        EXPECT_EQ(AccountData::FuelInfo().m_sFuel, 0);
        EXPECT_EQ(errors.Take(logged), 1);
        // Several cases log this line beside their own. Taking it out lets the next round count
        // from nothing.
        errors.Take("SendEvt Error");
    }
    ExpectNothingElseWasSent();
}

TEST_F(NetGameClient, GivesUpOnAServerThatRefusesOrStaysSilent) {
    const Endpoint server{"127.0.0.1", listener.Port()};
    // The connection succeeds, since the listening socket queues it, but nobody answers, so the
    // read gives up after 30 ms.
    EXPECT_FALSE(GameTransport({.transfer = std::chrono::milliseconds(30)}).Exchange(server, {VEvent(eEventList_REQ)}));
    EXPECT_EQ(errors.Take("Receive Ex"), 1);
    // Takes the abandoned connection out of the queue; otherwise NextRequest below would get it in
    // place of the new one.
    listener.Accept();

    GameTransport patient;
    // The future is declared after the transport and so destroyed before it. Its destructor waits
    // for the thread, which therefore cannot outlive the transport it uses.
    auto exchange =
        std::async(std::launch::async, [&] { return patient.Exchange(server, {VEvent(eEventList_REQ)}).has_value(); });
    // Once the request has arrived the exchange is waiting for its reply, which is the wait that
    // Abort has to break.
    NextRequest();
    patient.Abort();
    EXPECT_FALSE(exchange.get());
    EXPECT_EQ(errors.Take("Receive Ex"), 1);

    listener.Close();
    AccountRequests::OnEventList_REQ();
    AwaitAndDispatch(eEventList_REQ);
    EXPECT_EQ(client.GetEvtState(eEventList_REQ), eNetworkError);
    // With the port closed each attempt to connect fails at once: seven are logged, then a single
    // failure for the request as a whole.
    EXPECT_EQ(errors.Take("OnConnectResult Exception"), 7);
    EXPECT_EQ(errors.Take("SendEvt Error"), 1);
}

TEST_F(NetGameClient, GivesUpOnAReplyThatTricklesInPastTheRequestsTime) {
    using namespace std::chrono_literals;
    const ByteList reply = GameReply{VEvent::Of(eEventList_ACK, ByteList(60))}.Encode();
    // A byte every 40 ms stays far below the 200 ms for one read, so the 400 ms for the whole
    // request has to end this one, after about ten bytes.
    GameTransport transport({.transfer = 200ms, .request = 400ms});
    auto exchange = std::async(std::launch::async, [&] {
        return transport.Exchange({"127.0.0.1", listener.Port()}, {VEvent(eEventList_REQ)}).has_value();
    });
    NextRequest();
    // Each byte is well within the time for one read; the whole takes far longer than the request may.
    for (const uint8_t& byte : reply) {
        // The wait is also the pause between bytes, and it stops the writing as soon as the client
        // has given up.
        if (exchange.wait_for(40ms) == std::future_status::ready) break;
        connection.Write({&byte, 1});
    }
    EXPECT_FALSE(exchange.get());
    EXPECT_EQ(errors.Take("Receive Ex : Connection timed out"), 1);
}

TEST_F(NetGameClient, EndsWithoutAWordInRed) {
    std::vector<std::string> lines;
    // Declared after the list it fills, so it is destroyed first.
    const Log::Tap tap([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    VNetClient::Clear();
    EXPECT_THAT(lines, testing::Contains("[NetClient] Shut Down"));
}

TEST_F(NetGameClient, SendsAllOfALargeRequest) {
    // Noise does not compress, so all six million bytes have to cross the socket, more than a
    // single write can be counted on to take.
    const ByteList ghost = Noise(6'000'000);
    ClanRaceRequests::OnClanBattleGhostPlaySave_REQ(true, ghost);
    GameRequest request = Serve(eClanBattleGhostPlaySave_REQ);
    EXPECT_TRUE(request.event.Read().Take<bool>());
    // Read gives the same buffer again, and it goes on after the bool taken above.
    EXPECT_TRUE(request.event.Read().Take<ByteList>() == ghost);
}

// The refusal is the server's answer, told to the player: a warning in the log, no error.
TEST_F(NetGameClient, AFailedReplyBringsItsProgressButRunsNoHandler) {
    std::mutex heard;  // the client's thread logs too
    std::vector<std::string> warnings;
    // The mutex and the list are declared before the tap and so outlive it, as the client's thread
    // may log until the tap is gone.
    const Log::Tap tap([&](LogLevel level, std::string_view text) {
        const std::lock_guard lock(heard);
        if (level == LogLevel::Warning) warnings.emplace_back(text);
    });
    LogIn();
    AccountRequests::AttendRewardReceipt_REQ();
    NextRequest();
    // One reply holds 500 gold for the handler, progress for one mission and, from the next
    // statement, an error code. The error keeps the handler from running, so the gold stays at 0,
    // while the progress is taken in regardless.
    GameReply reply{VEvent::Of(eAttendRewardReceipt_ACK, GoldOf(500)),
                    {{1, {std::make_shared<VMissionProgressInfo>()}}}};
    reply.event.Write(VError::eFRET_FAILED);
    connection.Write(reply.Encode());
    AwaitAndDispatch(eAttendRewardReceipt_REQ);
    // Copies the list under the lock, so that the matcher does not read it while the client's
    // thread adds to it.
    const auto heardSoFar = [&] {
        const std::lock_guard lock(heard);
        return warnings;
    };
    EXPECT_THAT(heardSoFar(),
                testing::Contains(testing::HasSubstr("Dispatch Error: eFRET_FAILED eAttendRewardReceipt_ACK")));
    EXPECT_EQ(client.GetEvtState(eAttendRewardReceipt_REQ), eReceiveComplete);
    EXPECT_EQ(AccountData::Gold(), 0);
    EXPECT_EQ(AccountData::ProgressMissionList().size(), 1u);
}

TEST_F(NetGameClient, TheLoginFillsTheAccountAndDecidesTheSpeedUnitOnce) {
    // The odd spelling is deliberate: the country is compared without regard to case, and the US
    // turns kilometres off. The second login, from KR, must leave that choice alone.
    LogIn("uS");
    EXPECT_EQ(AccountData::CarList().size(), 200u);
    EXPECT_EQ(AccountData::Option()->GetValue(AccountOption::EType::UseKmeter), 0);
    LogIn("KR");
    EXPECT_EQ(AccountData::Option()->GetValue(AccountOption::EType::UseKmeter), 0);

    VNetClient::Clear();
    // Asks for the client anew, as the fixture's reference was bound before Clear. The code of 99
    // from the login is gone.
    EXPECT_EQ(VNetClient::Obj().AuthCode(), 0);
}

TEST_F(NetGameClient, ChoosingAServerPointsAllThreeClientsAtIt) {
    PeerSocket game = PeerSocket::Listen(), chat = PeerSocket::Listen(), pvp = PeerSocket::Listen();
    // The recommended number, 3, picks the entry of that number from both lists. The first gives
    // the game server, by host name here, the second the chat and race servers.
    ServerListInfo list{.ReturnCode = 0, .RecommendServer = 3};
    list.GameServerList = {std::make_shared<GameServerInfo>(GameServerInfo{3, "localhost", game.Port()})};
    list.DBList = {std::make_shared<DBInfo>(DBInfo{3, "127.0.0.1", chat.Port(), "127.0.0.1", pvp.Port()})};
    AccountData::SetServerListInfo(list);

    // The helpers accept on listener, so from here on they play the newly chosen server.
    listener = std::move(game);
    ExpectNothingElseWasSent();
    VChatClient::Obj().Connect();
    VP2PClient::Obj().Connect();
    const auto firstEventOn = [](PeerSocket& server) {
        return RealTimePacket::FromFrame(server.ReadPacket()).Event(RealTimePacket::Sender::Client).m_eEventID;
    };
    PeerSocket chatter = chat.Accept(), racer = pvp.Accept();
    EXPECT_EQ(firstEventOn(chatter), eCHS_Login_REQ);
    EXPECT_EQ(firstEventOn(racer), eEIT_HEARTBIT_NOT);
    // These two clients are global as well; clearing them ends their connections before the test's
    // sockets go.
    VChatClient::Clear();
    VP2PClient::Clear();
}

TEST_F(NetGameClient, CoolDownsHoldRepeatedRequestsBack) {
    // The cool-downs outlive a test: an earlier one in this process may have started them.
    for (const auto timer : {RemainTime::Type::GrandPrixRewardReq, RemainTime::Type::WorldMapAlarmReq})
        RemainTime::SetOrExpire(timer, 0);
    const auto serveRewards = [this] { Serve(eGPRewardList_REQ, RecordList<VGPInfo>(), RecordList<VGPReward>()); };
    GrandPrixRequests::GPRewardList_REQ(false);
    serveRewards();
    // One second short of the 30 that the first request started, so the next unforced call sends
    // nothing. Passing true goes past the wait and starts the 30 seconds again.
    StepSeconds(29);
    GrandPrixRequests::GPRewardList_REQ(false);
    ExpectNothingElseWasSent();
    GrandPrixRequests::GPRewardList_REQ(true);
    serveRewards();
    EXPECT_EQ(RemainTime::Get(RemainTime::Type::GrandPrixRewardReq), 30);

    AccountRequests::WorldMapAlarmInfo_REQ();
    // The second call falls into the cool-down that the first one began, so one request is served
    // and no other follows.
    AccountRequests::WorldMapAlarmInfo_REQ();
    Serve(eWorldMapAlarmInfo_REQ, int16_t{0});
    ExpectNothingElseWasSent();
}

TEST_F(NetGameClient, DynamicDataSkipsTheTagFuelAndLetsZeroEndATimer) {
    LogIn();
    // Gives the timer something to lose; from an expired one, a reply that was ignored would look
    // the same as a zero that was applied.
    RemainTime::Set(RemainTime::Type::ClanGrandPrixOpenTime, 500);
    AccountRequests::DynamicDataUpdate_REQ(0);
    // The four pairs are fuels of 1, 2, 3 and 4; the last is read but not stored, so that fuel
    // stays 0. The closing 2 is in minutes and sets its timer to 120 seconds.
    Serve(eDynamicDataUpdate_REQ, int16_t{1}, 9, int16_t{2}, 9, int16_t{3}, 9, int16_t{4}, 9,
          RecordList<VEventDoubleInfo>(), 0, 0, 2);
    EXPECT_EQ(std::tuple(AccountData::FuelInfo().m_sFuel, AccountData::GPFuelInfo().m_sFuel,
                         AccountData::NPVPFuelInfo().m_sFuel, AccountData::TPVPFuelInfo().m_sFuel),
              std::tuple(1, 2, 3, 0));
    EXPECT_EQ(RemainTime::Get(RemainTime::Type::ClanGrandPrixOpenTime), 0);
    EXPECT_EQ(RemainTime::Get(RemainTime::Type::ClanBattleRemainTime), 120);
}

TEST_F(NetGameClient, OnlyANewBestTimeUploadsItsGhost) {
    LogIn();
    EnterRace()->replayForCaching = std::make_shared<VEventBuff>(Hex("AA BB"));
    // The record is 60 each time. A best of 0 means there was none yet, so it uploads; 61 is
    // beaten; 60 is merely equalled and uploads nothing.
    for (const auto& [bestBefore, uploads] : {std::pair{0.f, true}, {61.f, true}, {60.f, false}}) {
        FinishRace();
        ServeFinish(60, bestBefore, 100);
        // Track 2 comes first, and the replay follows a four-byte count of 2.
        if (uploads) EXPECT_EQ(BytesOf(Serve(eGhostPlaySave_REQ).event.m_vBuff), Hex("0200 01 01 02000000 AABB"));
        ExpectNothingElseWasSent();
    }
    EXPECT_EQ(AccountData::GetTrackDiff(2), 3);
}

// The reply belongs to the race its request was made in. Another race is running when it arrives,
// with a replay and no earlier best, so the ghost would be uploaded if the handler went by the
// current race alone.
TEST_F(NetGameClient, AFinishReplyForAnAbandonedRaceOnlyPays) {
    LogIn();
    const Ref<Race> abandoned = EnterRace();
    FinishRace();
    DestroyImmediate(abandoned->Owner());
    EnterRace()->replayForCaching = std::make_shared<VEventBuff>(Hex("AA BB"));
    ServeFinish(60, 0, 500);
    EXPECT_EQ(AccountData::Gold(), 500);
    ExpectNothingElseWasSent();

    GrandPrixRequests::GPFinish_REQ(2, {});
    // This time no race is left at all, and the handler still has to pay.
    DestroyImmediate(Race::single->Owner());
    Serve(eGPFinish_REQ, 0, 30, GoldOf(700));
    EXPECT_EQ(AccountData::Gold(), 700);
}

TEST_F(NetGameClient, AGrandPrixFinishPaysTheRaceThatIsStillOnToo) {
    LogIn();
    EnterRace();
    GrandPrixRequests::GPFinish_REQ(2, {{1, 100.f}});
    Serve(eGPFinish_REQ, 0, 30, GoldOf(800));
    EXPECT_EQ(AccountData::Gold(), 800);
}

TEST_F(NetGameClient, APartTimeJobsPayIsInBeforeItsCarComesBack) {
    LogIn();
    const int64_t car = AccountData::CarList().at(1)->m_nUID;
    VCarPartTimeInfo away;
    away.m_sPartTimeID = 2;
    away.m_nCarUID = car;
    away.m_nCompleteRemainSec = 7200;
    PartTimeRequests::CarPartTime_REQ(car);
    EXPECT_EQ(Serve(eCarPartTime_REQ, away).event.Read().Take<int64_t>(), car);
    EXPECT_EQ(AccountData::PartTimeState(), ECarPartTimeState::ePartTime);
    EXPECT_EQ(RemainTime::Get(RemainTime::Type::PartTimeRemain), 7200);

    std::vector<int32_t> goldWhenBack;
    // Notes the gold at the moment the change is announced. Were the state changed before the pay
    // was in, this would hold the old balance instead of 1780.
    BroadCaster::OnChangePartTimeState.Add(this, [&] { goldWhenBack.push_back(AccountData::Gold()); });
    VCarPartTimeInfo back = away;
    // A car uid of -1 stands for no car at work.
    back.m_nCarUID = -1;
    back.m_nCompleteRemainSec = 0;
    PartTimeRequests::CarPartTimeRewardReceipt_REQ();
    Serve(eCarPartTimeRewardReceipt_REQ, back, GoldOf(1780));
    EXPECT_EQ(goldWhenBack, std::vector{1780});
    EXPECT_EQ(AccountData::PartTimeState(), ECarPartTimeState::eReady);
    // The handler refers to a local list, so it has to go before that list does.
    BroadCaster::OnChangePartTimeState.RemoveOwner(this);

    PartTimeRequests::CarPartTimeCancel_REQ();
    Serve(eCarPartTimeCancel_REQ, back);
    EXPECT_EQ(AccountData::PartTimeCarUID(), -1);
}

// The stars run 2, 3, 1, 0 and the kept value 2, 3, 3, 3: a better result replaces the stored one,
// while a worse or failed one leaves it.
TEST_F(NetGameClient, AChaseStageKeepsItsBestStars) {
    LogIn();
    for (const auto [stars, cleared, kept] :
         {std::tuple{uint8_t{2}, true, 2}, {uint8_t{3}, true, 3}, {uint8_t{1}, true, 3}, {uint8_t{0}, false, 3}}) {
        RaceRequests::SupportPoliceFinish_REQ(1, stars);
        Serve(eSupportPoliceFinish_REQ, int16_t{1}, stars, VItemList(), cleared, 600);
        EXPECT_EQ(AccountData::GetPoliceInfo(1)->m_byStar, kept) << int{stars};
    }
    EXPECT_EQ(RemainTime::Get(RemainTime::Type::SupportPoliceCooltime), 600);
}

// The ids are those of replies, one above their requests, and so all odd: 57, for instance,
// answers the alarm request 56.
TEST_F(NetGameClient, HasAHandlerForEveryAccountAndRaceReply) {
    for (const int id :
         {1,   37,  57,  85,  109, 121, 247, 249, 251, 253, 261, 263, 265, 271, 277, 281, 285, 287, 289, 3,   5,
          9,   27,  29,  31,  33,  43,  45,  47,  49,  51,  53,  55,  117, 119, 145, 147, 161, 163, 165, 167, 169,
          175, 177, 179, 185, 187, 189, 191, 193, 195, 197, 269, 283, 303, 305, 307, 309, 311, 313, 315})
        EXPECT_TRUE(client.IsRegistered(EEventID{id})) << id;
    EXPECT_EQ(client.GetEvtHandler(eMissionMainRewardReceipt_ACK), nullptr);
    for (const int id :
         {11, 13, 15, 87, 183, 217, 219, 221, 223, 225, 227, 229, 231, 233, 235, 237, 241, 243, 245, 267})
        EXPECT_TRUE(client.IsRegistered(EEventID{id})) << "mail, friends and the clan list: " << id;
}

// A second list with a reply that a topic lists already would take its place without a word.
TEST_F(NetGameClient, EachReplyIsListedByOneTopic) {
    std::set<EEventID> listed;
    for (const auto& [id, handler] : GameReplies::All()) EXPECT_TRUE(listed.insert(id).second) << EnumName(id);
}

// A refusal listed twice would be served twice: two result pages for one refused finish, say.
TEST_F(NetGameClient, EachRefusalIsListedOnce) {
    // A variant compares its kind before its value, so a reply id and an error code with the same
    // number do not count as duplicates.
    std::set<std::variant<EEventID, VError>> listed;
    for (const auto& [refused, handler] : GameRefusals::All())
        EXPECT_TRUE(listed.insert(refused).second) << std::visit([](auto key) { return EnumName(key); }, refused);
}

// The linking's answer goes to the page that awaits it before the code's own handling ends the social sign-in.
TEST_F(NetGameClient, ARefusalIsServedByItsReplyAndThenByItsCode) {
    // Static because the lambdas below use it without capturing anything, and cleared because it
    // would survive a repeated run.
    static std::vector<std::string> served;
    served.clear();
    const LoginScreens kept = loginScreens;
    loginScreens.linked = [](VError code) { served.push_back(EnumName(code)); };
    loginScreens.facebookLogout = [] { served.push_back("logout"); };
    LogIn();
    LoginRequests::LoginInsertFacebook_REQ("fb", "token");
    NextRequest();
    VEvent refusal(eLoginInsertFacebook_ACK);
    refusal.Write(VError::eFRET_FACEBOOKUID_EXISTS);
    connection.Write(GameReply{std::move(refusal)}.Encode());
    AwaitAndDispatch(eLoginInsertFacebook_REQ);
    // The screens are global, so they are put back before the check.
    loginScreens = kept;
    EXPECT_THAT(served, testing::ElementsAre("eFRET_FACEBOOKUID_EXISTS", "logout"));
}

TEST_F(NetGameClient, AFriendRequestTurnsTheRecommendedEntryIntoAnOpenRequestInPlace) {
    auto bob = std::make_shared<VFriendInfo>();
    bob->m_nAccountUID = 5;
    bob->m_strNick = "Bob";
    FriendRequests::FriendRecommendList_REQ();
    Serve(eFriendRecommendList_REQ, RecordList<VFriendInfo>{bob}, RecordList<VFriendInfo>());
    ASSERT_TRUE(AccountData::GetPlusFriendInfo(5));
    // Looks the entry up at each call, so the check holds whether the handler changes the record
    // or replaces it.
    const auto kind = [] { return AccountData::GetPlusFriendInfo(5)->m_eEltFriendType; };
    EXPECT_EQ(kind(), EEltFriendType::eRecommend);

    FriendRequests::FriendReq_REQ(5);
    // The reply holds just the uid; the client has to move its own entry to the new kind.
    GameRequest asked = Serve(eFriendReq_REQ, int32_t{5});
    EXPECT_EQ(BytesOf(asked.event.m_vBuff), Hex("05000000 0000 0000")) << "two empty texts follow the uid";
    EXPECT_EQ(kind(), EEltFriendType::eReqByMe);
    FriendRequests::FriendReqCancel_REQ(5);
    Serve(eFriendReqCancel_REQ, int32_t{5});
    EXPECT_EQ(kind(), EEltFriendType::eRecommend);
}

TEST_F(NetGameClient, AFriendsGiftIsPaidAndNoLongerWaits) {
    auto ada = std::make_shared<VFriendInfo>();
    ada->m_nAccountUID = 3;
    ada->m_bGiftReceipt = true;
    FriendRequests::FriendList_REQ();
    Serve(eFriendList_REQ, RecordList<VFriendInfo>{ada}, RecordList<VFriendInfo>());
    const int32_t gold = AccountData::Gold();
    FriendRequests::OnFriendGiftReceipt_REQ(3);
    // The reply gives the balance after the gift, hence the old gold plus 10.
    Serve(eFriendGiftReceipt_REQ, int32_t{3}, GoldOf(gold + 10));
    EXPECT_EQ(AccountData::Gold(), gold + 10);
    EXPECT_FALSE(AccountData::GetFriendInfo(3)->m_bGiftReceipt);

    FriendRequests::FriendGift_REQ(3);
    Serve(eFriendGift_REQ, int32_t{3}, int32_t{90});
    EXPECT_EQ(AccountData::GetFriendInfo(3)->m_nGiftRemainTime, 90);
}

}  // namespace

namespace {

std::shared_ptr<VClanUserInfo> Member(int32_t uid, EClanGrade grade) {
    auto member = std::make_shared<VClanUserInfo>();
    member->m_nAccountUID = uid;
    member->m_byGrade = static_cast<uint8_t>(grade);
    return member;
}

// Extends the game client's fixture with a clan the player masters, so that handlers have members
// and grades to change.
class NetClanClient : public NetGameClient {
protected:
    /// The player, 4711, masters clan 7, "Comets", with 5 as a member; clan 8 is recommended.
    void ListClans() {
        // The login comes first because it makes the player 4711, the uid by which the client
        // finds itself among the members.
        LogIn();
        VClanInfo own;
        own.m_nClanUID = 7;
        own.m_strClanName = "Comets";
        auto other = std::make_shared<VClanInfo>();
        other->m_nClanUID = 8;
        other->m_strClanName = "Meteors";
        ClanRequests::ClanList_REQ();
        Serve(eClanList_REQ, own,
              RecordList<VClanUserInfo>{Member(4711, EClanGrade::Master), Member(5, EClanGrade::User)},
              RecordList<VClanInfo>{other}, false, true);
    }

    // Reads the account's list afresh each time and gives None for a uid that is not in it.
    static EClanGrade GradeOf(int32_t uid) {
        for (const auto& member : AccountData::UsersMyClan())
            if (member->m_nAccountUID == uid) return static_cast<EClanGrade>(member->m_byGrade);
        return EClanGrade::None;
    }
};

TEST_F(NetClanClient, HasAHandlerForEveryClanReply) {
    for (const int id : {89, 91, 93, 95, 97, 99, 101, 103, 105, 107, 111, 113, 115, 171, 173, 273, 275, 279})
        EXPECT_TRUE(client.IsRegistered(EEventID{id})) << id;
}

TEST_F(NetClanClient, AHandOverMakesThePlayerAMemberAndAnyOtherChangeOnlyItsTarget) {
    ListClans();
    std::vector<int32_t> announced;
    BroadCaster::OnChangeClanUserGrade.Add(this, [&](int64_t uid) { announced.push_back(static_cast<int32_t>(uid)); });
    ClanRequests::ClanGradeChange_REQ(5, static_cast<uint8_t>(EClanGrade::Staff));
    const GameRequest asked = Serve(eClanGradeChange_REQ, int32_t{5}, static_cast<uint8_t>(EClanGrade::Staff));
    // The target's uid in four bytes, then the grade in one; Staff is 3.
    EXPECT_EQ(BytesOf(asked.event.m_vBuff), Hex("05000000 03"));
    EXPECT_EQ(std::pair(GradeOf(4711), GradeOf(5)), std::pair(EClanGrade::Master, EClanGrade::Staff));

    ClanRequests::ClanGradeChange_REQ(5, static_cast<uint8_t>(EClanGrade::Master));
    // The reply names the new master, 5, and nobody else. The client has to work out for itself
    // that the player, 4711, drops from Master to User.
    Serve(eClanGradeChange_REQ, int32_t{5}, static_cast<uint8_t>(EClanGrade::Master));
    EXPECT_EQ(std::pair(GradeOf(4711), GradeOf(5)), std::pair(EClanGrade::User, EClanGrade::Master));
    EXPECT_EQ(announced, (std::vector<int32_t>{5, 5})) << "only the target's change is announced";
    BroadCaster::OnChangeClanUserGrade.RemoveOwner(this);
}

// An application that waits for an officer leaves the clan as it was and tells the chat nothing.
TEST_F(NetClanClient, AnApplicationChangesNoClanUntilItIsAccepted) {
    ListClans();
    ClanRequests::ClanJoinReq_REQ(8);
    Serve(eClanJoinReq_REQ, int32_t{8}, false, RecordList<VClanUserInfo>(), true, VClanBattleBaseInfo());
    EXPECT_EQ(AccountData::MyClanUID(), 7);
    EXPECT_EQ(AccountData::UsersMyClan().size(), 2u);
    ExpectNothingElseWasSent();
}

}  // namespace
